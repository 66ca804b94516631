#include "foods/menu_summary.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "foods/menu_load.h"
#include "foods/nutrient_summary.h"
#include "tests/foods/menu_test_tables.h"

namespace vitaplena {
namespace {

using testing::kG;
using testing::kPieza;
using testing::menuRow;
using MenuSummaryTest = testing::MenuTablesTest;

// Columns of a summary row (1-based).
constexpr int kEnergia = 2;
constexpr int kPctProtein = 3;
constexpr int kPctLipTot = 4;
constexpr int kPctHC = 8;

double cell(const BARRAYSERVER::Row& row, int column) {
    return row.at(column - 1).toDouble();
}

TEST_F(MenuSummaryTest, SharesOfEnergyComeFromEachMealsTotalsAndTheDaysFromItsSums) {
    std::vector<std::vector<BARRAYSERVER::Row>> meals = newMenu(titles).menu.meals;
    meals[0][0] = menuRow(0, 1, 1, 13, 100, kG, kG);  // 100 kcal, 5 g protein
    meals[1][4] = menuRow(0, 2, 5, 12, 10, kG, kG);   // 90 kcal

    const MenuSummaryRows summary = menuSummaryRows(*foods, *personal, meals, titles);

    EXPECT_FALSE(summary.failure);
    ASSERT_EQ(summary.rows.size(), 4u);
    EXPECT_EQ(cell(summary.rows[0], kPctProtein), 20);
    EXPECT_EQ(cell(summary.rows[0], kPctLipTot), 29.7);
    EXPECT_EQ(cell(summary.rows[0], kPctHC), 50);
    EXPECT_EQ(summary.rows[2], nutrientSummaryRow(QStringLiteral("Cena"), {}));
    const BARRAYSERVER::Row& total = summary.rows[3];
    EXPECT_EQ(total.at(0).toString(), QStringLiteral("Total"));
    EXPECT_EQ(cell(total, kEnergia), 190);
    EXPECT_EQ(cell(total, kPctProtein), 10.5) << "400 x 5 g over 190 kcal";
}

TEST_F(MenuSummaryTest, AMealWithoutEnergyDividesItsSharesByOne) {
    std::vector<std::vector<BARRAYSERVER::Row>> meals = newMenu(titles).menu.meals;
    meals[1][0] = menuRow(0, 2, 1, 11, 1, kPieza, kPieza);  // 15 g protein, no energy

    const MenuSummaryRows summary = menuSummaryRows(*foods, *personal, meals, titles);

    EXPECT_EQ(cell(summary.rows[0], kPctProtein), 0);
    EXPECT_EQ(cell(summary.rows[1], kPctProtein), 6000);
    EXPECT_EQ(cell(summary.rows[3], kPctProtein), 6000);
}

TEST_F(MenuSummaryTest, AFailingMealIsNamedOnceAndItsRowsOnAndTheTotalShowOnlyTitles) {
    std::vector<std::vector<BARRAYSERVER::Row>> meals = newMenu(titles).menu.meals;
    meals[0][0] = menuRow(0, 1, 1, 10, 50, kG, kG);
    meals[1][1] = menuRow(0, 2, 2, 11, 1, QStringLiteral("lata"), kPieza);
    meals[2][0] = menuRow(0, 3, 1, 10, 50, kG, kG);

    const MenuSummaryRows summary = menuSummaryRows(*foods, *personal, meals, titles);

    ASSERT_TRUE(summary.failure);
    EXPECT_TRUE(summary.failure->endsWith(QStringLiteral("Alimento: Pollo (Comida)")))
        << summary.failure->toStdString();
    ASSERT_EQ(summary.rows.size(), 4u);
    EXPECT_EQ(cell(summary.rows[0], kEnergia), 50);
    EXPECT_EQ(summary.rows[1], emptyMenuSummaryRow(QStringLiteral("Comida")));
    EXPECT_EQ(summary.rows[2], emptyMenuSummaryRow(QStringLiteral("Cena")));
    EXPECT_EQ(summary.rows[3], emptyMenuSummaryRow(QStringLiteral("Total")));
    EXPECT_EQ(summary.rows[3].size(), 46);
    EXPECT_EQ(summary.rows[3].at(1).toString(), QString());
}

TEST_F(MenuSummaryTest, TheWindowsSummaryShowsPlaceholdersUntilRecomputed) {
    MenuSummary model;
    ASSERT_EQ(model.rows().size(), 7u);
    EXPECT_EQ(model.rows()[6], nutrientSummaryRow(QStringLiteral("% IDR"), {}));
    EXPECT_EQ(model.server().columnCount(), 46);

    std::vector<std::vector<BARRAYSERVER::Row>> meals = newMenu(titles).menu.meals;
    meals[2][0] = menuRow(0, 3, 1, 20500, 1, QStringLiteral("taza"), QStringLiteral("taza"));
    EXPECT_FALSE(model.recompute(*foods, *personal, meals, titles));
    ASSERT_EQ(model.rows().size(), 4u);
    EXPECT_EQ(cell(model.rows()[2], kEnergia), 100) << "a cup of 200 g at 50 kcal per 100 g";

    meals[2][0] = menuRow(0, 3, 1, 11, 1, QStringLiteral("lata"), kPieza);
    EXPECT_TRUE(model.recompute(*foods, *personal, meals, titles));
    EXPECT_EQ(model.rows()[3], emptyMenuSummaryRow(QStringLiteral("Total")));
}

}  // namespace
}  // namespace vitaplena
