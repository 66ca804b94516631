#include "assessment/body_fat_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

// The body-fat tables read from real DBF/CDX files laid out as the program
// ships them, rows stored out of key order and one deleted.
namespace vitaplena {
namespace {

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
    const IdealFatRange range = PCTIDEAL(rows, {}, 25, true);
    EXPECT_EQ(range.lower, 21);
    EXPECT_EQ(range.upper, 33);
}

}  // namespace
}  // namespace vitaplena
