// seekLast against a plain model: the records sorted by (key, record) in the
// order's direction, those a filter or the hiding of deleted records leaves out
// removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;

constexpr int kPatients = 30;
constexpr int kRecords = 400;

struct Row {
    std::string key;  // Str(NUMERO,6,0)+DToS(FECHA)
    uint32_t recno;
    double weight;
    bool deleted;
};

std::string patientKey(int patient) {
    char text[8];
    std::snprintf(text, sizeof text, "%6d", patient);
    return text;
}

// Patients 1 to kPatients on a handful of dates, some without one, some deleted.
std::vector<Row> fill(Table& t) {
    std::mt19937 random(20240611);
    const Date base = *Date::fromYmd(2010, 1, 1);
    std::vector<Row> rows;
    for (uint32_t r = 1; r <= kRecords; ++r) {
        const int patient = 1 + static_cast<int>(random() % kPatients);
        const Date date =
            random() % 9 == 0 ? Date() : base.addDays(static_cast<int32_t>(random() % 12) * 40);
        const double weight = static_cast<double>(40 + random() % 60);
        const bool deleted = random() % 5 == 0;
        t.append();
        t.putNumber("NUMERO", patient);
        t.putDate("FECHA", date);
        t.putNumber("PESO", weight);
        if (deleted) t.deleteRecord();
        rows.push_back({patientKey(patient) + date.dtos(), r, weight, deleted});
    }
    t.commit();
    return rows;
}

struct Case {
    bool descending;
    bool hideDeleted;
    bool filtered;
};

std::string describe(const Case& c) {
    return std::string(c.descending ? "Descending" : "Ascending") +
           (c.hideDeleted ? "HidingDeleted" : "ShowingDeleted") +
           (c.filtered ? "Filtered" : "Unfiltered");
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return describe(info.param);
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << describe(c);
}

class TableSeekLast : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        const std::string path = dir_.file("Consulta.DBF");
        Table::create(path, {{"NUMERO", 'N', 6, 0}, {"FECHA", 'D', 8, 0}, {"PESO", 'N', 6, 2}});
        {
            auto t = Table::open(path, OpenOptions::exclusiveUse());
            t->createTag("PRINCIPAL", "Str(NUMERO,6,0)+DToS(FECHA)", GetParam().descending);
            rows_ = fill(*t);
            t->close();
        }
        table_ = Table::open(path);
        table_->setOrder("PRINCIPAL");
        if (GetParam().filtered) table_->setFilter("PESO < 70");
        Table::setHideDeleted(GetParam().hideDeleted);
    }
    void TearDown() override { Table::setHideDeleted(false); }

    bool visible(const Row& row) const {
        if (GetParam().hideDeleted && row.deleted) return false;
        return !GetParam().filtered || row.weight < 70;
    }

    // The model's answer: the record last in the order among the visible ones
    // whose key begins with prefix; 0 when there is none.
    uint32_t expectedLast(const std::string& prefix) const {
        std::vector<std::pair<std::string, uint32_t>> matching;
        for (const Row& row : rows_)
            if (visible(row) && row.key.compare(0, prefix.size(), prefix) == 0)
                matching.emplace_back(row.key, row.recno);
        if (matching.empty()) return 0;
        std::sort(matching.begin(), matching.end());
        return GetParam().descending ? matching.front().second : matching.back().second;
    }

    void expectSeekLast(const std::string& prefix) {
        const uint32_t expected = expectedLast(prefix);
        EXPECT_EQ(table_->seekLast(Value::character(prefix)), expected != 0)
            << '"' << prefix << '"';
        EXPECT_EQ(table_->found(), expected != 0);
        if (expected == 0) {
            EXPECT_TRUE(table_->eof()) << '"' << prefix << '"';
        } else {
            EXPECT_EQ(table_->recno(), expected) << '"' << prefix << '"';
        }
    }

    TempDir dir_;
    std::vector<Row> rows_;
    std::unique_ptr<Table> table_;
};

TEST_P(TableSeekLast, LandsOnTheLastVisibleRecordOfEveryPatient) {
    for (int patient = 0; patient <= kPatients + 1; ++patient)
        expectSeekLast(patientKey(patient));
}

TEST_P(TableSeekLast, LandsOnTheLastVisibleRecordOfEveryPatientAndDate) {
    for (const Row& row : rows_)
        expectSeekLast(row.key);
    expectSeekLast(patientKey(3) + "20000101");  // a date nobody has
}

TEST_P(TableSeekLast, ShortAndEmptyPrefixesMatchEveryKeyTheyBegin) {
    for (const char* prefix : {"", "     ", "    1", "    2", "    9", "   "})
        expectSeekLast(prefix);
}

TEST_P(TableSeekLast, StepsFromTheLandingOnAsAnyMoveDoes) {
    ASSERT_TRUE(table_->seekLast(Value::character(patientKey(5))));
    const uint32_t landed = table_->recno();
    table_->skip();
    if (!table_->eof()) {
        EXPECT_NE(table_->getNumber("NUMERO"), 5);
    }
    table_->goTo(landed);
    table_->skip(-1);
    EXPECT_NE(table_->recno(), landed);
}

INSTANTIATE_TEST_SUITE_P(Orders, TableSeekLast,
                         ::testing::Values(Case{false, false, false}, Case{true, false, false},
                                           Case{false, true, false}, Case{true, true, false},
                                           Case{false, true, true}, Case{true, true, true},
                                           Case{false, false, true}, Case{true, false, true}),
                         caseName);

TEST(TableSeekLastErrors, NeedsAnOrderAndAKeyOfTheTagsType) {
    TempDir dir;
    const std::string path = dir.file("Numeros.DBF");
    Table::create(path, {{"NUMERO", 'N', 6, 0}});
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    for (int n : {4, 7, 7, 9}) {
        t->append();
        t->putNumber("NUMERO", n);
    }
    t->createTag("NUMERO", "NUMERO");
    t->setOrder(size_t{0});
    EXPECT_THROW(t->seekLast(Value::numeric(7)), Error);
    t->setOrder("NUMERO");
    EXPECT_THROW(t->seekLast(Value::character("7")), Error);
    EXPECT_TRUE(t->seekLast(Value::numeric(7)));
    EXPECT_EQ(t->recno(), 3u);
    EXPECT_FALSE(t->seekLast(Value::numeric(8)));
    EXPECT_TRUE(t->eof());
}

}  // namespace
}  // namespace xbase
