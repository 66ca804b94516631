/*
 * Checks that the skinfold and ideal body-fat readers return live rows in key order and read the
 * four percentages by field position. It also checks what PCTGRASA and PCTIDEAL look up in those
 * rows. The BodyFatTables fixture builds small tables in a temporary folder, rows stored out of
 * key order with one deleted. ShippedBodyFatTables opens the program's own tables to pin their row
 * counts, first and last keys and sample values.
 */
#include "assessment/body_fat_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/assessment/shipped_record_folder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

// The body-fat tables read from real DBF/CDX files laid out as the program
// ships them, rows stored out of key order and one deleted, and from the
// tables the program ships.
namespace vitaplena {
namespace {

// Each test gets its own temporary folder, and its tables carry a PRINCIPAL tag on sex followed by
// the sum or age as three characters, which is the order the readers are expected to return.
class BodyFatTables : public ::testing::Test {
  protected:
    std::unique_ptr<xbase::Table> skinfoldTable() {
        const std::string path = dir.path() + "/GrasaPliegue.DBF";
        xbase::Table::create(path, {{"SEXO", 'C', 1, 0},
                                    {"SUMA", 'N', 3, 0},
                                    {"MENOS30", 'N', 5, 1},
                                    {"DE30A39", 'N', 5, 1},
                                    {"DE40A49", 'N', 5, 1},
                                    {"MAS50", 'N', 5, 1}});
        auto table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
        table->createTag("PRINCIPAL", "SEXO+STR(SUMA,3)");
        addSkinfold(*table, "M", 20, 14.1, 17.0, 19.8, 21.4);
        addSkinfold(*table, "H", 20, 8.1, 12.2, 12.2, 12.6);
        addSkinfold(*table, "H", 15, 4.8, 9.5, 11.2, 12.0);
        // deleteRecord acts on the record just appended, the man's 15 mm, so the read must leave
        // it out; the woman's 20 mm, stored first, must come back after both men's rows.
        table->deleteRecord();
        table->commit();
        addSkinfold(*table, "H", 25, 10.5, 14.2, 15.0, 15.6);
        return table;
    }

    static void addSkinfold(xbase::Table& table, const char* sex, double sum, double a, double b,
                            double c, double d) {
        table.append();
        table.putString("SEXO", sex);
        table.putNumber("SUMA", sum);
        table.putNumber("MENOS30", a);
        table.putNumber("DE30A39", b);
        table.putNumber("DE40A49", c);
        table.putNumber("MAS50", d);
        table.commit();
    }

    xbase::testing::TempDir dir;
};

TEST_F(BodyFatTables, SkinfoldRowsComeInKeyOrderWithoutTheDeletedOne) {
    const auto table = skinfoldTable();
    const std::vector<SkinfoldFatRow> rows = readSkinfoldFat(*table);
    // Three rows remain: H 20, H 25, M 20. A man of 35 falls in the DE30A39 column, and a sum of
    // 24 mm, between the stored 20 and 25, gives the 25 mm row's 14.2.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].SEXO, QStringLiteral("H"));
    EXPECT_EQ(rows[0].SUMA, 20);
    EXPECT_EQ(rows[1].SUMA, 25);
    EXPECT_EQ(rows[2].SEXO, QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(rows[2].MAS50, 21.4);
    // What the indicators look up in them: a man of 35 with 24 mm.
    EXPECT_DOUBLE_EQ(PCTGRASA(rows, 24, 35, false), 14.2);
}

TEST_F(BodyFatTables, IdealRowsCarryTheirBandsAndRanges) {
    const std::string path = dir.path() + "/GrasaIdeal.DBF";
    xbase::Table::create(path, {{"SEXO", 'C', 1, 0},
                                {"EDAD", 'N', 3, 0},
                                {"INFERIOR", 'N', 4, 1},
                                {"SUPERIOR", 'N', 4, 1}});
    auto table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
    table->createTag("PRINCIPAL", "SEXO+STR(EDAD,3)");
    const struct {
        const char* sex;
        double age, lower, upper;
    } stored[] = {{"M", 30, 21, 33}, {"H", 30, 8, 20}};
    for (const auto& s : stored) {
        table->append();
        table->putString("SEXO", s.sex);
        table->putNumber("EDAD", s.age);
        table->putNumber("INFERIOR", s.lower);
        table->putNumber("SUPERIOR", s.upper);
        table->commit();
    }
    const std::vector<IdealFatRow> rows = readIdealFat(*table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].SEXO, QStringLiteral("H"));
    EXPECT_EQ(rows[1].SUPERIOR, 33);
    // The woman's row reads back second because H sorts before M. A woman of 25 gets the range of
    // the band stored as 30.
    const IdealFatRange range = PCTIDEAL(rows, {}, 25, true);
    EXPECT_EQ(range.lower, 21);
    EXPECT_EQ(range.upper, 33);
}

// Only the key fields are read by name: the four percentages are whatever
// fields 3 to 6 are called.
TEST_F(BodyFatTables, SkinfoldPercentagesAreReadByPositionWhateverTheirNames) {
    const std::string path = dir.path() + "/GrasaPliegue.DBF";
    xbase::Table::create(path, {{"SEXO", 'C', 1, 0},
                                {"SUMA", 'N', 3, 0},
                                {"JOVEN", 'N', 5, 1},
                                {"ADULTO", 'N', 5, 1},
                                {"MADURO", 'N', 5, 1},
                                {"MAYOR", 'N', 5, 1}});
    auto table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
    table->createTag("PRINCIPAL", "SEXO+STR(SUMA,3)");
    table->append();
    table->putString("SEXO", "M");
    table->putNumber("SUMA", 40);
    const double percentages[] = {20.1, 22.2, 24.3, 26.4};
    // put takes a zero-based index, so 2 to 5 are the third to sixth fields, whose names the
    // reader does not look at.
    for (size_t i = 0; i < 4; ++i)
        table->put(2 + i, xbase::Value::numeric(percentages[i]));  // fields 3 to 6
    table->commit();
    const std::vector<SkinfoldFatRow> rows = readSkinfoldFat(*table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].MENOS30, 20.1);
    EXPECT_DOUBLE_EQ(rows[0].DE30A39, 22.2);
    EXPECT_DOUBLE_EQ(rows[0].DE40A49, 24.3);
    EXPECT_DOUBLE_EQ(rows[0].MAS50, 26.4);
}

TEST_F(BodyFatTables, IdealRowsLeaveTheDeletedOneOut) {
    const std::string path = dir.path() + "/GrasaIdeal.DBF";
    xbase::Table::create(path, {{"SEXO", 'C', 1, 0},
                                {"EDAD", 'N', 3, 0},
                                {"INFERIOR", 'N', 4, 1},
                                {"SUPERIOR", 'N', 4, 1}});
    auto table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
    table->createTag("PRINCIPAL", "SEXO+STR(EDAD,3)");
    for (double age : {40.0, 30.0}) {
        table->append();
        table->putString("SEXO", "H");
        table->putNumber("EDAD", age);
        table->putNumber("INFERIOR", age / 10);
        table->putNumber("SUPERIOR", age / 2);
        table->commit();
    }
    // Deletes the record just committed, age 30, and leaves only the band 40. A man of 30 then
    // gets the empty range, so the band 40 row is not used for that age.
    table->deleteRecord();
    table->commit();
    const std::vector<IdealFatRow> rows = readIdealFat(*table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].EDAD, 40);
    EXPECT_EQ(PCTIDEAL(rows, {}, 30, false), IdealFatRange{});
}

// Opens a table the program ships, placed in a temporary folder by shipReferenceTable and found
// through resolvePath, so the expectations are the real row counts and values.
class ShippedBodyFatTables : public ::testing::Test {
  protected:
    std::unique_ptr<xbase::Table> shipped(const std::string& file) {
        testing::shipReferenceTable(dir.path(), file);
        return xbase::Table::open(xbase::resolvePath(dir.path(), file));
    }

    xbase::testing::TempDir dir;
};

TEST_F(ShippedBodyFatTables, SkinfoldsRunFromAMans10ToAWomans250Millimetres) {
    const std::vector<SkinfoldFatRow> rows = readSkinfoldFat(*shipped("GrasaPliegue.DBF"));
    ASSERT_EQ(rows.size(), 98u);
    EXPECT_EQ(rows.front().SEXO, QStringLiteral("H"));
    EXPECT_EQ(rows.front().SUMA, 10);
    EXPECT_EQ(rows.back().SEXO, QStringLiteral("M"));
    EXPECT_EQ(rows.back().SUMA, 250);
    EXPECT_EQ(rows.back().MAS50, 55.5);
    // A man's 40 mm, each age band in its position 3 to 6.
    EXPECT_EQ(PCTGRASA(rows, 40, 29, false), 16.2);
    // With age 29 in the first column, ages 30, 40 and 50 are each the first year of the next
    // column, all read from the same man's 40 mm row.
    EXPECT_EQ(PCTGRASA(rows, 40, 30, false), 19.2);
    EXPECT_EQ(PCTGRASA(rows, 40, 40, false), 21.5);
    EXPECT_EQ(PCTGRASA(rows, 40, 50, false), 22.9);
    // A woman's 44 mm has no row of its own, and it yields the 45 mm row's value for an age in the
    // second column.
    EXPECT_EQ(PCTGRASA(rows, 44, 35, true), 27.0);  // a woman's 45 mm
}

TEST_F(ShippedBodyFatTables, IdealRangesHoldFiveBandsOfEachSex) {
    const std::vector<IdealFatRow> rows = readIdealFat(*shipped("GrasaIdeal.DBF"));
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front().SEXO, QStringLiteral("H"));
    EXPECT_EQ(rows.front().EDAD, 30);
    EXPECT_EQ(rows.back().SEXO, QStringLiteral("M"));
    EXPECT_EQ(rows.back().EDAD, 100);
    // The first row is a man's band 30 and the last a woman's band 100, five bands for each sex. A
    // man of 30 gets his band 30 range of 8 to 20.
    EXPECT_EQ(PCTIDEAL(rows, {}, 30, false), (IdealFatRange{8, 20}));
    EXPECT_EQ(PCTIDEAL(rows, {}, 61, true), (IdealFatRange{24, 36}));
}

}  // namespace
}  // namespace vitaplena
