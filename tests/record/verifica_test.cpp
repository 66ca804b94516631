#include "record/verifica.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/dates.h"

namespace vitaplena {
namespace {

using testing::ymd;

const xbase::Date kToday = ymd(2011, 3, 10);

// The page's dates, what the user would answer, and what VERIFICA decides.
struct VerificaCase {
    std::string name;
    xbase::Date DFECHA;
    xbase::Date DFECHAF;
    std::optional<bool> answer;  // nullopt: no question may be asked
    bool newRecord;
};

class VerificaTest : public ::testing::TestWithParam<VerificaCase> {};

TEST_P(VerificaTest, DecidesBetweenANewRecordAndTheOneShown) {
    const VerificaCase& c = GetParam();
    int asked = 0;
    QString question, title;
    const AskYesNo ask = [&](const QString& q, const QString& t) {
        ++asked;
        question = q;
        title = t;
        return c.answer.value_or(false);
    };
    EXPECT_EQ(VERIFICA(QStringLiteral("Síntomas"), c.DFECHA, c.DFECHAF, kToday, ask), c.newRecord);
    EXPECT_EQ(asked, c.answer ? 1 : 0);
    if (c.answer) {
        EXPECT_EQ(question, QStringLiteral("¿Desea guardar la información de Síntomas para el "
                                           "04/03/2011 ?"));
        EXPECT_EQ(title, QStringLiteral("Síntomas"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    FiveRules, VerificaTest,
    ::testing::Values(
        VerificaCase{"undated_page_is_never_stored", {}, ymd(2011, 3, 3), std::nullopt, false},
        VerificaCase{"undated_new_page_is_never_stored", {}, {}, std::nullopt, false},
        VerificaCase{"page_with_nothing_loaded_is_new", ymd(2011, 3, 4), {}, std::nullopt, true},
        VerificaCase{"same_date_updates_the_record_shown", ymd(2011, 3, 3), ymd(2011, 3, 3),
                     std::nullopt, false},
        VerificaCase{"today_is_new_without_a_question", kToday, ymd(2011, 3, 3), std::nullopt,
                     true},
        VerificaCase{"another_date_answered_yes_is_new", ymd(2011, 3, 4), ymd(2011, 3, 3), true,
                     true},
        VerificaCase{"another_date_answered_no_is_not_new", ymd(2011, 3, 4), ymd(2011, 3, 3), false,
                     false}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace vitaplena
