/*
 * Checks that readGrowthBmi, readGrowthByAge, readGrowthByHeight and readChildEnergy turn an open
 * xbase table into rows in key order, skip deleted records and throw xbase::Error when fields are
 * too few. ShippedChildTables copies each shipped file into a temporary folder and checks row
 * counts and sampled values at known field positions. ChildTableFixture builds tables appended out
 * of key order whose numbers encode key × 100 + field position, so each expected value shows which
 * field the reader mapped.
 */
#include "assessment/child_reference_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/assessment/shipped_record_folder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

// The children's reference tables read whole: the ones the program ships,
// and small tables whose every number tells its own position, stored out of
// key order with a deleted row.
namespace vitaplena {
namespace {

class ShippedChildTables : public ::testing::Test {
  protected:
    // The shipped table of that name, copied into a fresh folder and opened.
    std::unique_ptr<xbase::Table> shipped(const std::string& file) {
        testing::shipReferenceTable(dir.path(), file);
        return xbase::Table::open(xbase::resolvePath(dir.path(), file));
    }

    xbase::testing::TempDir dir;
};

TEST_F(ShippedChildTables, IndexForAgeRunsFrom24To241MonthsWithEachSexsTenCutOffs) {
    const std::vector<GrowthBmiRow> rows = readGrowthBmi(*shipped("IMCNinos.Dbf"));
    // 218 rows: one per month from 24 to 241 inclusive.
    ASSERT_EQ(rows.size(), 218u);
    EXPECT_EQ(rows.front().months, 24u);
    EXPECT_EQ(rows.back().months, 241u);
    EXPECT_EQ(rows.front().boys.front(), 14.52);   // field 2
    EXPECT_EQ(rows.front().boys.back(), 19.86);    // field 11
    EXPECT_EQ(rows.front().girls.front(), 14.15);  // field 12
    EXPECT_EQ(rows.back().girls.back(), 35.11);    // field 21
}

TEST_F(ShippedChildTables, ByAgeHoldsTheBoysThenTheGirlsFrom0To241Months) {
    const std::vector<GrowthAgeRow> rows = readGrowthByAge(*shipped("NinosRef1.Dbf"));
    // 484 rows: 242 months (0 to 241) for each sex, boys ('H') first, so the girls start at index
    // 242.
    ASSERT_EQ(rows.size(), 484u);
    EXPECT_EQ(rows.front().sex, 'H');
    EXPECT_EQ(rows.front().months, 0u);
    EXPECT_EQ(rows[241].months, 241u);
    EXPECT_EQ(rows[242].sex, 'M');
    EXPECT_EQ(rows[242].months, 0u);
    EXPECT_EQ(rows.back().sex, 'M');
    EXPECT_EQ(rows.back().months, 241u);
    const GrowthAgeRow& boyAt24 = rows[24];
    ASSERT_EQ(boyAt24.months, 24u);
    EXPECT_EQ(boyAt24.weight[4], 12.60);                // field 10, percentile 50
    EXPECT_EQ(boyAt24.height.front(), 80.3);            // field 18
    EXPECT_EQ(boyAt24.headCircumference.back(), 51.2);  // field 38
    EXPECT_EQ(rows[242].headCircumference.front(), 31.9);
}

TEST_F(ShippedChildTables, ByHeightRunsFrom45To121Centimetres) {
    const std::vector<GrowthHeightRow> rows = readGrowthByHeight(*shipped("NinosRef2.Dbf"));
    // 77 rows: one per centimetre from 45 to 121, so the row of height h sits at index h − 45.
    ASSERT_EQ(rows.size(), 77u);
    EXPECT_EQ(rows.front().heightCm, 45u);
    EXPECT_EQ(rows.back().heightCm, 121u);
    const GrowthHeightRow& at88 = rows[88 - 45];
    ASSERT_EQ(at88.heightCm, 88u);
    EXPECT_EQ(at88.boys.front(), 10.99);  // field 5
    EXPECT_EQ(at88.girls.back(), 14.48);  // field 25
}

TEST_F(ShippedChildTables, EnergyRunsFrom0To216MonthsWithTheWeightAndKcalPerKgOfEachLevel) {
    const std::vector<ChildEnergyRow> rows = readChildEnergy(*shipped("EnergiaNinos.Dbf"));
    // 217 rows, one per month from 0 to 216, so the index equals the months.
    ASSERT_EQ(rows.size(), 217u);
    EXPECT_EQ(rows.front().months, 0u);
    const ChildEnergyRow& at31 = rows[31];
    ASSERT_EQ(at31.months, 31u);
    EXPECT_EQ(at31.boysReferenceWeight, 13.50);  // field 2
    EXPECT_EQ(at31.girlsKcalPerKg[0], 80.6);     // field 14
    const ChildEnergyRow& last = rows.back();
    EXPECT_EQ(last.months, 216u);
    EXPECT_EQ(last.boysKcalPerKg, (std::array<double, 3>{42.8, 50.3, 57.8}));   // 4, 7, 10
    EXPECT_EQ(last.girlsReferenceWeight, 56.70);                                // field 12
    EXPECT_EQ(last.girlsKcalPerKg, (std::array<double, 3>{37.5, 44.1, 50.7}));  // 14, 17, 20
}

// A table of `numbers` numeric fields after its key fields, each number its
// row's key number × 100 plus its field position, so that a value read tells
// where it came from.
class ChildTableFixture : public ::testing::Test {
  protected:
    // Key fields come first, and the numeric fields after them are named N plus their 1-based
    // position: with one key field and 20 numbers, N2 to N21, each of width 8 with 2 decimals.
    std::unique_ptr<xbase::Table> create(const std::string& file,
                                         std::vector<xbase::FieldSpec> fields, size_t numbers,
                                         const std::string& key) {
        const size_t keyFields = fields.size();
        for (size_t i = 0; i < numbers; ++i)
            fields.push_back({"N" + std::to_string(keyFields + i + 1), 'N', 8, 2});
        xbase::Table::create(dir.file(file), fields);
        auto table = xbase::Table::open(dir.file(file), xbase::OpenOptions::exclusiveUse());
        // Rows are appended out of key order, so the order the tests expect matches this tag's key
        // expression, not the file's physical order.
        table->createTag("PRINCIPAL", key);
        return table;
    }

    // Appends a row of keyNumber, its sex letter in field 1 when given.
    static void add(xbase::Table& table, double keyNumber, const char* sex = nullptr) {
        table.append();
        size_t index = 0;  // the engine counts fields from 0, positions from 1
        // A sex letter fills field 0 and moves the key to field 1.
        if (sex != nullptr) table.putString(table.field(index++).name, sex);
        table.put(index, xbase::Value::numeric(keyNumber));
        for (size_t i = index + 1; i < table.fieldCount(); ++i)
            table.put(i, xbase::Value::numeric(keyNumber * 100 + static_cast<double>(i + 1)));
        table.commit();
    }

    // Appends a row and deletes it.
    static void addDeleted(xbase::Table& table, double keyNumber, const char* sex = nullptr) {
        add(table, keyNumber, sex);
        // The row is complete before it is marked deleted, and the second commit stores the mark,
        // so the readers meet a full record that they must skip.
        table.deleteRecord();
        table.commit();
    }

    xbase::testing::TempDir dir;
};

TEST_F(ChildTableFixture, IndexForAgeRowsComeInKeyOrderWithoutTheDeletedOne) {
    // MESES is position 1, and 20 numbers fill positions 2 to 21: the boys' cut-offs are 2–11, the
    // girls' 12–21.
    auto table = create("IMCNinos.Dbf", {{"MESES", 'N', 3, 0}}, 20, "MESES");
    add(*table, 36);
    // Key 30 lies between the two live keys, so skipping it leaves exactly 24 and 36.
    addDeleted(*table, 30);
    add(*table, 24);
    const std::vector<GrowthBmiRow> rows = readGrowthBmi(*table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].months, 24u);
    EXPECT_EQ(rows[0].boys.front(), 2402);
    EXPECT_EQ(rows[0].boys.back(), 2411);
    EXPECT_EQ(rows[0].girls.front(), 2412);
    EXPECT_EQ(rows[1].months, 36u);
    EXPECT_EQ(rows[1].girls.back(), 3621);
}

TEST_F(ChildTableFixture, ByAgeRowsComeInSexAndAgeOrderWithoutTheDeletedOne) {
    auto table = create("NinosRef1.Dbf", {{"SEXO", 'C', 1, 0}, {"MESES", 'N', 3, 0}}, 36,
                        "SEXO+STR(MESES,3)");
    add(*table, 1, "M");
    add(*table, 12, "H");
    addDeleted(*table, 2, "H");
    add(*table, 1, "H");
    const std::vector<GrowthAgeRow> rows = readGrowthByAge(*table);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].sex, 'H');
    EXPECT_EQ(rows[0].months, 1u);
    EXPECT_EQ(rows[1].sex, 'H');
    EXPECT_EQ(rows[1].months, 12u);
    EXPECT_EQ(rows[2].sex, 'M');
    EXPECT_EQ(rows[2].months, 1u);
    // Weight reads positions 6–14, height 18–26 and head 30–38; positions 3–5, 15–17 and 27–29 are
    // not read.
    EXPECT_EQ(rows[1].weight.front(), 1206);
    EXPECT_EQ(rows[1].weight.back(), 1214);
    EXPECT_EQ(rows[1].height.front(), 1218);
    EXPECT_EQ(rows[1].height.back(), 1226);
    EXPECT_EQ(rows[1].headCircumference.front(), 1230);
    EXPECT_EQ(rows[1].headCircumference.back(), 1238);
}

TEST_F(ChildTableFixture, ByHeightRowsComeInHeightOrderWithoutTheDeletedOne) {
    // TALLA is position 1; the boys' weights read positions 5–13 and the girls' 17–25, as 8505 and
    // 8525 show.
    auto table = create("NinosRef2.Dbf", {{"TALLA", 'N', 3, 0}}, 24, "TALLA");
    add(*table, 90);
    add(*table, 85);
    addDeleted(*table, 88);
    const std::vector<GrowthHeightRow> rows = readGrowthByHeight(*table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].heightCm, 85u);
    EXPECT_EQ(rows[1].heightCm, 90u);
    EXPECT_EQ(rows[0].boys.front(), 8505);
    EXPECT_EQ(rows[0].boys.back(), 8513);
    EXPECT_EQ(rows[0].girls.front(), 8517);
    EXPECT_EQ(rows[0].girls.back(), 8525);
}

TEST_F(ChildTableFixture, EnergyRowsComeInAgeOrderWithoutTheDeletedOne) {
    auto table = create("EnergiaNinos.Dbf", {{"MESES", 'N', 3, 0}}, 20, "MESES");
    // The deleted row is appended first and has the lowest key, ahead of both live rows in key
    // order.
    addDeleted(*table, 5);
    add(*table, 12);
    add(*table, 6);
    const std::vector<ChildEnergyRow> rows = readChildEnergy(*table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].months, 6u);
    EXPECT_EQ(rows[1].months, 12u);
    EXPECT_EQ(rows[0].boysReferenceWeight, 602);
    // The kcal per level read positions 4, 7 and 10 for boys and 14, 17 and 20 for girls; the
    // reference weights read positions 2 and 12.
    EXPECT_EQ(rows[0].boysKcalPerKg, (std::array<double, 3>{604, 607, 610}));
    EXPECT_EQ(rows[0].girlsReferenceWeight, 612);
    EXPECT_EQ(rows[0].girlsKcalPerKg, (std::array<double, 3>{614, 617, 620}));
}

TEST_F(ChildTableFixture, ATableWithTooFewFieldsIsAnError) {
    // Twelve numbers end at position 13, short of the girls' fields up to 25 that
    // readGrowthByHeight reads.
    auto table = create("NinosRef2.Dbf", {{"TALLA", 'N', 3, 0}}, 12, "TALLA");
    add(*table, 90);
    EXPECT_THROW(readGrowthByHeight(*table), xbase::Error);
}

}  // namespace
}  // namespace vitaplena
