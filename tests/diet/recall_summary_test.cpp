/*
 * Tests the functions that build a recall's summary rows without any tables. intakeBases combines
 * patient facts with an optional intake row into one base per column. intakeShareRow divides a
 * Total row by those bases into percentages, "N/A" or blanks. recallSummaryRows lays out five meal
 * rows, their total and the share row. The helpers make every intake value and every total column
 * equal, so each percentage shows its column's base directly.
 */
#include "diet/recall_summary.h"

#include <gtest/gtest.h>

#include "foods/nutrient_summary.h"

namespace vitaplena {
namespace {

// An intake row whose values are all the same number, keyed as one age band.
IntakeRow intakesOf(double value) {
    IntakeRow row;
    row.key = QStringLiteral("M 30.0 ");
    row.values.fill(value);
    return row;
}

// A Total row with the same figure in every nutrient column.
BARRAYSERVER::Row totalRow(double value) {
    BARRAYSERVER::Row row(kSummaryColumns, value);
    row[0] = QStringLiteral("Total");
    return row;
}

TEST(IntakeShares, EachFilledColumnComparesTheTotalWithItsBase) {
    PatientFacts facts;
    facts.NGET = 2000;
    facts.NEAZUCAR = 4;
    facts.NECARNE = 5;
    const BARRAYSERVER::Row row =
        intakeShareRow(totalRow(500), intakeBases(facts, intakesOf(1000)));
    ASSERT_EQ(row.size(), kSummaryColumns);
    EXPECT_EQ(row[0].toString(), QStringLiteral("% IDR"));
    // 500 over an NGET of 2000 is 25%. The lines below divide the same 500 by each column's base.
    EXPECT_EQ(row[1].toString(), QStringLiteral("25%"));     // energy over NGET
    EXPECT_EQ(row[8].toString(), QStringLiteral("12500%"));  // sugar equivalents over 4
    EXPECT_EQ(row[9].toString(), QStringLiteral("10000%"));  // meat over 5
    EXPECT_EQ(row[10].toString(), QStringLiteral("N/A"));    // no cereal target
    EXPECT_EQ(row[22].toString(), QStringLiteral("20%"));    // cholesterol over 2500
    EXPECT_EQ(row[25].toString(), QStringLiteral("2000%"));  // fibre over 25
    EXPECT_EQ(row[26].toString(), QStringLiteral("25%"));    // liquids over NGET
    EXPECT_EQ(row[27].toString(), QStringLiteral("50%"));    // vitamin A over the intake
    // 500 over 2400 is 20.8%, shown as "21%": shares are rounded, not truncated.
    EXPECT_EQ(row[41].toString(), QStringLiteral("21%"));    // sodium over 2400
    EXPECT_EQ(row[44].toString(), QStringLiteral("50%"));    // zinc over the intake
    // These 1-based columns show no share at all, only an empty string.
    for (const int empty : {3, 4, 5, 6, 7, 8, 12, 18, 19, 20, 21, 22, 24, 25, 40, 46})
        EXPECT_EQ(row[empty - 1].toString(), QString()) << empty;
}

TEST(IntakeShares, EnergyAndLiquidsAreNotApplicableWithoutARequirementAndNeverOverLessThanOne) {
    struct Case {
        double NGET;
        const char* energy;
        const char* liquids;
    };
    const Case cases[] = {
        {0, "N/A", "N/A"},  {0.5, "500%", "500%"}, {1, "500%", "500%"},
        {2000, "0%", "0%"}, {4, "125%", "125%"},
    };
    for (const Case& c : cases) {
        PatientFacts facts;
        facts.NGET = c.NGET;
        const BARRAYSERVER::Row row = intakeShareRow(totalRow(5), intakeBases(facts, std::nullopt));
        EXPECT_EQ(row[1].toString(), QString::fromLatin1(c.energy)) << c.NGET;
        EXPECT_EQ(row[26].toString(), QString::fromLatin1(c.liquids)) << c.NGET;
    }
}

TEST(IntakeShares, WithoutRequirementOrIntakeRowTheBasesAreOneOrNotApplicable) {
    const BARRAYSERVER::Row row = intakeShareRow(totalRow(5), intakeBases({}, std::nullopt));
    EXPECT_EQ(row[1].toString(), QStringLiteral("N/A"));
    EXPECT_EQ(row[26].toString(), QStringLiteral("N/A"));
    // Without an intake row, every intake-based column reads N/A.
    for (const int intake : {28, 29, 33, 38, 39, 41, 43, 44, 45})
        EXPECT_EQ(row[intake - 1].toString(), QStringLiteral("N/A")) << intake;
    // Sodium keeps its fixed base of 2400 with no facts at all: 5 over 2400 rounds to 0%.
    EXPECT_EQ(row[41].toString(), QStringLiteral("0%"));
}

TEST(RecallSummaryRows, AreTheFiveMealsTheirTotalAndTheIntakeShares) {
    MealTotals meals;
    // Every meal is given a vector, so each meal row carries figures.
    meals.meals.assign(kRecallMeals, NutrientVector{});
    meals.meals[0]->slot(1) = 500;
    meals.meals[2]->slot(1) = 700;
    meals.meals[2]->slot(8) = 2500;
    PatientFacts facts;
    facts.NGET = 2000;
    const std::vector<BARRAYSERVER::Row> rows =
        recallSummaryRows(meals, intakeBases(facts, std::nullopt));
    ASSERT_EQ(rows.size(), 7u);
    const char* names[] = {
        "Desayuno", "Refrigerio Matutino", "Comida", "Refrigerio Vespertino", "Cena", "Total",
        "% IDR"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rows[i][0].toString(), QString::fromUtf8(names[i]));
    // 500 from breakfast plus 700 from lunch. 1200 over 2000 gives the 60% below.
    EXPECT_EQ(rows[5][1].toDouble(), 1200);
    EXPECT_EQ(rows[6][1].toString(), QStringLiteral("60%"));
    // The 2500 put in slot 8 reaches the column that the first test divides by 2500, giving 100%.
    EXPECT_EQ(rows[6][22].toString(), QStringLiteral("100%"));
}

}  // namespace
}  // namespace vitaplena
