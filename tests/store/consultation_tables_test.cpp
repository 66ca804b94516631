#include "store/consultation_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "store/creators.h"
#include "store/table_layouts.h"
#include "tests/support/datafolder.h"
#include "tests/support/dates.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::openTable;
using testing::ymd;
using xbase::Date;
using xbase::testing::TempDir;

// The creator of every dated table, by the descriptor's file name.
const std::map<std::string, void (*)(const std::string&)>& creators() {
    static const std::map<std::string, void (*)(const std::string&)> all = {
        {"CONSULTA1.DBF", CREATE_CONSULTA1},       {"CONSULTA2.DBF", CREATE_CONSULTA2},
        {"CONSULTA3.DBF", CREATE_CONSULTA3},       {"CONSULTA4.DBF", CREATE_CONSULTA4},
        {"CONSULTA5.DBF", CREATE_CONSULTA5},       {"CONSULTA6.DBF", CREATE_CONSULTA6},
        {"CONSULTA7.DBF", CREATE_CONSULTA7},       {"CONSULTA8.DBF", CREATE_CONSULTA8},
        {"CONSULTA9.DBF", CREATE_CONSULTA9},       {"CONSULTA10.DBF", CREATE_CONSULTA10},
        {"CONSULTA11.DBF", CREATE_CONSULTA11},     {"CONSULTAR1.DBF", CREATE_CONSULTAR1},
        {"CONSULTAR2.DBF", CREATE_CONSULTAR2},     {"CONSULTAR3.DBF", CREATE_CONSULTAR3},
        {"RECORDATORIO.DBF", CREATE_RECORDATORIO}, {"RECORDATDET.DBF", CREATE_RECORDATDET},
    };
    return all;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

TEST(ConsultationKeyText, PatientRightAlignedInSixThenTheDateOrEightBlanks) {
    EXPECT_EQ(consultationKey(7, ymd(2012, 3, 5)), "     720120305");
    EXPECT_EQ(consultationKey(123456, ymd(1999, 12, 31)), "12345619991231");
    EXPECT_EQ(consultationKey(7, Date()), "     7        ");
    EXPECT_EQ(consultationPatientKey(70), "    70");
    EXPECT_THROW(consultationPatientKey(1234567), xbase::Error);
}

TEST(ConsultationDescriptors, EveryDatedTableHasOneWhoseTagAndFieldsMatchItsLayout) {
    ASSERT_EQ(consultationTables().size(), creators().size());
    for (const ConsultationTable& d : consultationTables()) {
        SCOPED_TRACE(d.fileName);
        EXPECT_EQ(creators().count(upper(d.fileName)), 1u);
        const TableLayout* layout = layouts::find(d.fileName);
        ASSERT_NE(layout, nullptr);
        const auto tag = std::find_if(layout->tags.begin(), layout->tags.end(),
                                      [&](const TagLayout& t) { return t.name == d.tagName; });
        ASSERT_NE(tag, layout->tags.end());
        EXPECT_EQ(tag->keyText, d.keyExpr);
        EXPECT_EQ(tag->descending, d.descending);
        EXPECT_EQ(layout->field(d.patientField).type, 'N');
        EXPECT_EQ(layout->field(d.patientField).length, 6);
        EXPECT_EQ(layout->field(d.dateField).type, 'D');
        EXPECT_EQ(findConsultationTable(upper(d.fileName)), &d);
    }
    EXPECT_EQ(findConsultationTable("Pacientes.DBF"), nullptr);
    EXPECT_EQ(findConsultationTable("consulta1"), &consultationTables().front());
}

TEST(ConsultationDescriptors, RecallsKeyOnCampo01AndCampo02) {
    const ConsultationTable* recall = findConsultationTable("Recordatorio.DBF");
    ASSERT_NE(recall, nullptr);
    EXPECT_EQ(recall->patientField, "Campo01");
    EXPECT_EQ(recall->dateField, "Campo02");
}

TEST(ConsultationDescriptors, TheCreatorsTagsRunInBothDirections) {
    const auto& all = consultationTables();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const auto& d) { return d.descending; }));
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const auto& d) { return !d.descending; }));
}

// A row of patient on date; two rows share a date where the key goes on
// past the date (a food group, an order, a meal), as such tables hold.
struct Visit {
    int patient;
    Date date;
    bool deleted = false;
};

const std::vector<Visit>& visits() {
    static const std::vector<Visit> all = {
        {7, ymd(2012, 3, 5)},  {17, ymd(2015, 1, 1)}, {7, Date()},
        {70, ymd(2016, 6, 1)}, {7, ymd(2013, 1, 2)},  {6, ymd(2014, 2, 2)},
        {8, ymd(2010, 1, 1)},  {7, ymd(2012, 3, 5)},  {71, ymd(2011, 1, 1)},
        {7, ymd(2011, 7, 7)},  {27, ymd(2020, 1, 1)}, {7, ymd(2019, 9, 9), true},
    };
    return all;
}

struct Case {
    const ConsultationTable* table;
    bool reversed;  // a second tag on the same key in the other direction
};

std::string describe(const Case& c) {
    const std::string& file = c.table->fileName;
    const bool descending = c.table->descending != c.reversed;
    return file.substr(0, file.size() - 4) + (descending ? "_Descending" : "_Ascending") +
           (c.reversed ? "_OtherTag" : "_CreatorsTag");
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return describe(info.param);
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << describe(c);
}

std::vector<Case> everyTableBothWays() {
    std::vector<Case> cases;
    for (const ConsultationTable& d : consultationTables())
        for (bool reversed : {false, true})
            cases.push_back({&d, reversed});
    return cases;
}

class ConsultationTables : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        descriptor_ = *GetParam().table;
        creators().at(upper(descriptor_.fileName))(dir_.path());
        if (GetParam().reversed) {
            auto t = xbase::Table::open(dir_.file(descriptor_.fileName),
                                        xbase::OpenOptions::exclusiveUse());
            descriptor_.tagName = "OTRO";
            descriptor_.descending = !descriptor_.descending;
            t->createTag(descriptor_.tagName, descriptor_.keyExpr, descriptor_.descending);
            t->close();
        }
        table_ = openTable(dir_.path(), descriptor_.fileName);
        for (const Visit& v : visits()) {
            table_->append();
            table_->putNumber(descriptor_.patientField, v.patient);
            table_->putDate(descriptor_.dateField, v.date);
            if (v.deleted) table_->deleteRecord();
            table_->commit();
        }
        table_->unlockAll();
        xbase::Table::setHideDeleted(true);
    }
    void TearDown() override { xbase::Table::setHideDeleted(false); }

    // The model: the patient's live dates, each once, newest first, empty last.
    static std::vector<Date> expectedDates(int patient) {
        std::vector<Date> dates;
        for (const Visit& v : visits())
            if (v.patient == patient && !v.deleted) dates.push_back(v.date);
        std::sort(dates.begin(), dates.end(), std::greater<>());
        dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
        return dates;
    }

    TempDir dir_;
    ConsultationTable descriptor_;
    std::unique_ptr<xbase::Table> table_;
};

TEST_P(ConsultationTables, NewestRowIsThePatientsLatestLiveDate) {
    ASSERT_TRUE(goNewestConsultation(*table_, descriptor_, 7));
    EXPECT_EQ(table_->getNumber(descriptor_.patientField), 7);
    EXPECT_EQ(table_->getDate(descriptor_.dateField), ymd(2013, 1, 2));
}

TEST_P(ConsultationTables, DatesComeNewestFirstEachOnceWithTheEmptyDateLast) {
    EXPECT_EQ(consultationDates(*table_, descriptor_, 7),
              (std::vector<Date>{ymd(2013, 1, 2), ymd(2012, 3, 5), ymd(2011, 7, 7), Date()}));
}

TEST_P(ConsultationTables, NeighbouringNumbersNeverLendTheirRows) {
    for (int patient : {6, 8, 17, 27, 70, 71}) {
        SCOPED_TRACE(patient);
        EXPECT_EQ(consultationDates(*table_, descriptor_, patient), expectedDates(patient));
        ASSERT_TRUE(goNewestConsultation(*table_, descriptor_, patient));
        EXPECT_EQ(table_->getNumber(descriptor_.patientField), patient);
    }
}

TEST_P(ConsultationTables, APatientWithoutRowsHasNoNewestAndNoDates) {
    for (int patient : {1, 9, 69, 700, 999999}) {
        SCOPED_TRACE(patient);
        EXPECT_FALSE(goNewestConsultation(*table_, descriptor_, patient));
        EXPECT_TRUE(table_->eof());
        EXPECT_TRUE(consultationDates(*table_, descriptor_, patient).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDatedTable, ConsultationTables,
                         ::testing::ValuesIn(everyTableBothWays()), caseName);

}  // namespace
}  // namespace vitaplena
