/*
 * Tests the nutrient summary grid. It checks the 46 column definitions, with the meal title first,
 * and nutrientSummaryRow, which turns a NutrientVector into one row: energy, energy shares as
 * percentages, and selected vector slots. summarySlot maps a 1-based column to the slot it copies,
 * and gives 0 for column 3, the protein share.
 */
#include "foods/nutrient_summary.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

TEST(NutrientSummary, HasTheFortySixColumnsTitleFirst) {
    const std::vector<ArrayField> fields = nutrientSummaryFields();
    ASSERT_EQ(fields.size(), 46u);
    EXPECT_EQ(fields[0].name, QStringLiteral("Comida"));
    EXPECT_EQ(fields[0].type, 'C');
    EXPECT_EQ(fields[1].name, QStringLiteral("Energia"));
    EXPECT_EQ(fields[26].name, QStringLiteral("Liquidos"));
    EXPECT_EQ(fields[45].name, QStringLiteral("ETANOL"));
    // The last column, ethanol, carries one decimal.
    EXPECT_EQ(fields[45].decimals, 1);
}

// Carbohydrate uses 4 kcal per gram like protein: 4 x 62.5 x 100 / 500 = 50 % in column 8. Slot 36
// is not read, so column 10 stays 0.
TEST(NutrientSummary, ARowShowsEnergyItsSharesAndTheChosenSlots) {
    NutrientVector v;
    v.slot(1) = 500;     // energy
    v.slot(3) = 25;      // protein: 400 x 25 / 500 = 20 %
    v.slot(4) = 10;      // lipids: 900 x 10 / 500 = 18 %
    v.slot(5) = 1;       // saturated: 1.8 %
    v.slot(9) = 62.5;    // carbohydrate: 50 %
    v.slot(35) = 1.5;    // sugar equivalents
    v.slot(36) = 9;      // sugars with fat: not shown
    v.slot(8) = 120;     // cholesterol
    v.slot(47) = 249.6;  // liquids, shown whole
    v.slot(34) = 2.5;    // ethanol
    const BARRAYSERVER::Row row = nutrientSummaryRow(QStringLiteral("Comida"), v);
    ASSERT_EQ(row.size(), 46);
    EXPECT_EQ(row[0].toString(), QStringLiteral("Comida"));
    EXPECT_EQ(row[1].toDouble(), 500);
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 20);
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 18);
    EXPECT_DOUBLE_EQ(row[4].toDouble(), 1.8);
    EXPECT_DOUBLE_EQ(row[7].toDouble(), 50);
    EXPECT_DOUBLE_EQ(row[8].toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(row[9].toDouble(), 0);
    EXPECT_DOUBLE_EQ(row[22].toDouble(), 120);
    // Liquids at 249.6 come out as 250 in column 27.
    EXPECT_DOUBLE_EQ(row[26].toDouble(), 250);
    EXPECT_DOUBLE_EQ(row[45].toDouble(), 2.5);
}

// With no energy the divisor is taken as 1, so 0.01 g of protein gives 400 x 0.01 / 1 = 4 % rather
// than a division by zero.
TEST(NutrientSummary, SharesOfAnEmptyMealAreZeroAsTheEnergyCountsAtLeastOne) {
    const BARRAYSERVER::Row row = nutrientSummaryRow(QStringLiteral("Cena"), NutrientVector{});
    for (int column = 2; column <= 46; ++column)
        EXPECT_EQ(row[column - 1].toDouble(), 0) << column;
    NutrientVector protein;
    protein.slot(3) = 0.01;
    EXPECT_DOUBLE_EQ(nutrientSummaryRow({}, protein)[2].toDouble(), 4);
}

// Columns do not follow slot order. Column 9 copies slot 35 and column 39 copies slot 26.
TEST(NutrientSummary, EachColumnShowsItsSlot) {
    EXPECT_EQ(summarySlot(2), 1);
    EXPECT_EQ(summarySlot(9), 35);
    EXPECT_EQ(summarySlot(15), 43);
    EXPECT_EQ(summarySlot(27), 47);
    EXPECT_EQ(summarySlot(39), 26);
    EXPECT_EQ(summarySlot(46), 34);
    EXPECT_EQ(summarySlot(3), 0);
}

}  // namespace
}  // namespace vitaplena
