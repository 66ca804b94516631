/*
 * Checks how sex, age, pregnancy and lactation become a seven-character intake key, and how an
 * intake table read from a DBF answers lookups by that key. The key is the sex letter, the age
 * band's upper limit in five characters with one decimal, then a condition letter: blank, E or L.
 * The fixture writes rows whose SEXO, EDAD and ESPECIAL columns spell such keys, and find must
 * match them exactly.
 */
#include "diet/intake_key.h"

#include <gtest/gtest.h>

#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// One case: the four inputs and the exact key they must give, trailing blank included.
struct KeyCase {
    bool woman;
    uint32_t age;
    bool pregnant;
    bool lactating;
    const char* key;
};

// Every band limit falls into its band; children keep their condition, pregnant or
// lactating adults share the last band; pregnancy wins over lactation.
const KeyCase kCases[] = {
    {true, 0, false, false, "M  1.0 "},   {true, 1, false, false, "M  1.0 "},
    {true, 2, false, false, "M  3.0 "},   {false, 3, false, false, "H  3.0 "},
    {false, 4, false, false, "H  8.0 "},  {false, 8, false, false, "H  8.0 "},
    {false, 9, false, false, "H 13.0 "},  {true, 13, false, false, "M 13.0 "},
    {true, 14, false, false, "M 18.0 "},  {true, 18, false, false, "M 18.0 "},
    {true, 19, false, false, "M 30.0 "},  {true, 30, false, false, "M 30.0 "},
    {false, 31, false, false, "H 50.0 "}, {false, 50, false, false, "H 50.0 "},
    {false, 51, false, false, "H 70.0 "}, {false, 70, false, false, "H 70.0 "},
    {false, 71, false, false, "H150.0 "}, {false, 75, false, false, "H150.0 "},
    {true, 16, true, false, "M 18.0E"},   {true, 13, false, true, "M 13.0L"},
    {true, 18, true, true, "M 18.0E"},    {true, 19, true, false, "M150.0E"},
    {true, 40, false, true, "M150.0L"},   {true, 25, true, true, "M150.0E"},
    {true, 80, false, true, "M150.0L"},
};

TEST(IntakeKey, EveryBandLimitAndConditionGivesItsKey) {
    for (const KeyCase& c : kCases) {
        EXPECT_EQ(intakeKey(c.woman, c.age, c.pregnant, c.lactating), QString::fromLatin1(c.key))
            << c.key << " for age " << c.age;
    }
    // The PatientFacts overload gets a 40-year-old lactating woman, so it must agree with the
    // four-argument case {true, 40, false, true}.
    PatientFacts facts;
    facts.LESMUJER = true;
    facts.NEDAD = 40;
    facts.LLACTANCIA = true;
    EXPECT_EQ(intakeKey(facts), QStringLiteral("M150.0L"));
}

class IntakeTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // EDAD is numeric, width 5 with one decimal, the same shape as a key's band part, so 30 is
        // held as " 30.0" and 150 as "150.0".
        xbase::Table::create(dir.file("IDR.DBF"), {{"SEXO", 'C', 1, 0},
                                                   {"EDAD", 'N', 5, 1},
                                                   {"ESPECIAL", 'C', 1, 0},
                                                   {"VITA", 'N', 7, 1},
                                                   {"ZINC", 'N', 5, 1}});
        idr = testing::openTable(dir.path(), "IDR.DBF");
        // No row is lactating, so "M150.0L" has nothing to match below.
        add("M", 30, "", 700, 8);
        add("M", 150, "E", 770, 11);
        add("H", 150, "", 900, 11);
    }
    void add(const char* sex, double age, const char* condition, double vita, double zinc) {
        idr->append();
        idr->putString("SEXO", sex);
        idr->putNumber("EDAD", age);
        idr->putString("ESPECIAL", condition);
        idr->putNumber("VITA", vita);
        idr->putNumber("ZINC", zinc);
        idr->commit();
    }
    xbase::testing::TempDir dir;
    std::unique_ptr<xbase::Table> idr;
};

TEST_F(IntakeTableTest, FindsOnlyTheRowOfTheExactKey) {
    const IntakeTable table = IntakeTable::read(*idr);
    ASSERT_EQ(table.rows().size(), 3u);
    const auto woman = table.find(QStringLiteral("M 30.0 "));
    ASSERT_TRUE(woman.has_value());
    EXPECT_EQ(woman->value(Intake::VITA), 700);
    EXPECT_EQ(woman->value(Intake::ZINC), 8);
    EXPECT_EQ(woman->value(Intake::HIERRO), 0);  // a field the table lacks
    EXPECT_EQ(table.find(QStringLiteral("M150.0E"))->value(Intake::ZINC), 11);
    // No nearest row: a missing band or condition finds nothing.
    EXPECT_FALSE(table.find(QStringLiteral("M 50.0 ")).has_value());
    EXPECT_FALSE(table.find(QStringLiteral("M150.0L")).has_value());
    // Only the man's 150.0 band is stored, so the woman's band under his letter also finds
    // nothing.
    EXPECT_FALSE(table.find(QStringLiteral("H 30.0 ")).has_value());
}

}  // namespace
}  // namespace vitaplena
