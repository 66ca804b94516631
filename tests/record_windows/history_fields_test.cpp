#include "record/history_fields.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "record/windows/history_grids.h"

// The history tables of the dated pages and the grids that show them.
namespace vitaplena {
namespace {

const char* const kDatedPages[] = {
    "HABITOS",         "EVANTROPOMETRICA", "ACTFISICA",     "HABITOS2",      "DIAGNOSTICO",
    "GINECOLOGICOS",   "BIOQUIMICA",       "RECORDATORIO1", "RECORDATORIO2", "RECORDATORIO3",
    "GUIAALIMENTARIA", "RECOMENDACION",    "REPORTES"};

TEST(HistoryFields, EveryDatedPageListsTheConsultationDateFirst) {
    for (const char* page : kDatedPages) {
        const std::vector<ArrayField>& fields = historyFields(page);
        ASSERT_FALSE(fields.empty()) << page;
        EXPECT_EQ(fields.front().name, QStringLiteral("Fecha")) << page;
        EXPECT_EQ(fields.front().type, 'D') << page;
    }
    EXPECT_THROW(historyFields("PERSONALES"), std::out_of_range);
}

TEST(HistoryFields, TheThreeRecallPagesShareTheFortySixTotals) {
    const std::vector<ArrayField>& day1 = historyFields("RECORDATORIO1");
    ASSERT_EQ(day1.size(), 46u);
    EXPECT_EQ(day1[1].name, QStringLiteral("Energia"));
    EXPECT_EQ(day1.back().name, QStringLiteral("ETANOL"));
    EXPECT_EQ(day1.back().decimals, 1);
    for (const char* page : {"RECORDATORIO2", "RECORDATORIO3"}) {
        const std::vector<ArrayField>& day = historyFields(page);
        ASSERT_EQ(day.size(), day1.size()) << page;
        for (size_t i = 0; i < day.size(); ++i)
            EXPECT_EQ(day[i].name, day1[i].name) << page << " " << i;
    }
}

// The anthropometric history shows each value with the decimals of the
// page's field that shows it: the whole measures none, the weight two, the
// index, the skinfolds and their sum one.
TEST(HistoryFields, TheAnthropometricColumnsTakeTheDecimalsOfThePagesFields) {
    const std::pair<const char*, int> expected[] = {
        {"Fecha", 0},      {"Estatura", 0},   {"Peso", 2},       {"IMC", 1},
        {"Cintura", 0},    {"Cadera", 0},     {"Brazo", 0},      {"Muñeca", 0},
        {"PBicipital", 1}, {"PTricipita", 1}, {"PSubescapu", 1}, {"PSuprailia", 1},
        {"SumaPliegs", 1}};
    const std::vector<ArrayField>& fields = historyFields("EVANTROPOMETRICA");
    ASSERT_EQ(fields.size(), std::size(expected));
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, QString::fromUtf8(expected[i].first)) << i;
        EXPECT_EQ(fields[i].decimals, expected[i].second) << expected[i].first;
    }
}

// Each grid the window sets up has a column for every field of its table.
TEST(HistoryFields, EachGridHasAColumnForEveryFieldOfItsTable) {
    for (const HistoryGrid& grid : historyGrids())
        EXPECT_EQ(grid.columns.size(), historyFields(grid.page).size()) << grid.page;
}

}  // namespace
}  // namespace vitaplena
