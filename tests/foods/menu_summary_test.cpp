/*
 * Checks menuSummaryRows, which turns a grid of meal lines into one nutrient summary row per meal
 * plus a Total row, and MenuSummary, the model holding the rows a window shows. A meal's shares of
 * energy divide by its own energy, or by 1 when it has none, and Total divides by its own summed
 * energy. A meal whose weight cannot be determined yields an empty row and also empties Total, and
 * the failure message names the first such meal.
 */
#include "foods/menu_summary.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "foods/menu_load.h"
#include "foods/nutrient_summary.h"
#include "store/table_layouts.h"
#include "tests/foods/menu_test_tables.h"
#include "xbase/error.h"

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

// Columns are counted from 1 as named above, while the row is indexed from 0, hence the minus one.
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
    // Breakfast: 5 g × 4 kcal/g × 100 over 100 kcal gives 20.
    EXPECT_EQ(cell(summary.rows[0], kPctProtein), 20);
    EXPECT_EQ(cell(summary.rows[0], kPctLipTot), 29.7);
    EXPECT_EQ(cell(summary.rows[0], kPctHC), 50);
    // Dinner has no lines and equals the row built from an empty vector.
    EXPECT_EQ(summary.rows[2], nutrientSummaryRow(QStringLiteral("Cena"), {}));
    const BARRAYSERVER::Row& total = summary.rows[3];
    EXPECT_EQ(total.at(0).toString(), QStringLiteral("Total"));
    // Total energy is 100 + 90 = 190, and its protein share, 2000 / 190 ≈ 10.53, is shown as 10.5.
    EXPECT_EQ(cell(total, kEnergia), 190);
    EXPECT_EQ(cell(total, kPctProtein), 10.5) << "400 x 5 g over 190 kcal";
}

TEST_F(MenuSummaryTest, AMealWithoutEnergyDividesItsSharesByOne) {
    std::vector<std::vector<BARRAYSERVER::Row>> meals = newMenu(titles).menu.meals;
    meals[1][0] = menuRow(0, 2, 1, 11, 1, kPieza, kPieza);  // 15 g protein, no energy

    const MenuSummaryRows summary = menuSummaryRows(*foods, *personal, meals, titles);

    // Breakfast is empty, so its share is 0. Lunch's 15 g over no energy divides by 1, 400 × 15 =
    // 6000, and Total, also without energy, matches.
    EXPECT_EQ(cell(summary.rows[0], kPctProtein), 0);
    EXPECT_EQ(cell(summary.rows[1], kPctProtein), 6000);
    EXPECT_EQ(cell(summary.rows[3], kPctProtein), 6000);
}

// Each meal holds a sound line of its own energy; the failing one also holds
// a chicken weighed by the "lata", a unit without a weight.
struct FailingMealCase {
    const char* name;
    int failing;  // 0-based
};

// Energy of each meal's sound line in mealsFailingAt, indexed by meal.
const double kSoundEnergy[] = {50, 90, 100};

// Takes the grid by value and puts a sound line at row 0 of every meal, plus a Pollo weighed in
// the given unit at row 1 of the failing meal; menuRow takes the meal counted from 1, hence
// failing + 1.
std::vector<std::vector<BARRAYSERVER::Row>> mealsFailingAt(
    std::vector<std::vector<BARRAYSERVER::Row>> meals, int failing, const QString& unit) {
    meals[0][0] = menuRow(0, 1, 1, 10, 50, kG, kG);   // 50 kcal
    meals[1][0] = menuRow(0, 2, 1, 12, 10, kG, kG);   // 90 kcal
    meals[2][0] = menuRow(0, 3, 1, 13, 100, kG, kG);  // 100 kcal
    meals[size_t(failing)][1] = menuRow(0, failing + 1, 2, 11, 1, unit, kPieza);
    return meals;
}

TEST_F(MenuSummaryTest, AFailingMealShowsItsTitleAloneAndSpoilsOnlyTheTotal) {
    for (const FailingMealCase& c :
         {FailingMealCase{"first", 0}, FailingMealCase{"middle", 1}, FailingMealCase{"last", 2}}) {
        SCOPED_TRACE(c.name);
        const auto meals =
            mealsFailingAt(newMenu(titles).menu.meals, c.failing, QStringLiteral("lata"));

        const MenuSummaryRows summary = menuSummaryRows(*foods, *personal, meals, titles);

        ASSERT_TRUE(summary.failure);
        const QString named = QStringLiteral("Alimento: Pollo (%1)").arg(titles[c.failing]);
        EXPECT_TRUE(summary.failure->endsWith(named)) << summary.failure->toStdString();
        EXPECT_TRUE(summary.failure->contains(QStringLiteral("LATA")));
        ASSERT_EQ(summary.rows.size(), 4u);
        for (int meal = 0; meal < 3; ++meal) {
            // Only the failing meal loses its figures; the other meals keep their own energy.
            if (meal == c.failing)
                EXPECT_EQ(summary.rows[size_t(meal)], emptySummaryRow(titles[meal]));
            else
                EXPECT_EQ(cell(summary.rows[size_t(meal)], kEnergia), kSoundEnergy[meal]) << meal;
        }
        EXPECT_EQ(summary.rows[3], emptySummaryRow(QStringLiteral("Total")));

        // The same grid with the Pollo counted in pieces computes fully: 50 + 90 + 100 = 240 kcal.
        const auto mended = mealsFailingAt(newMenu(titles).menu.meals, c.failing, kPieza);
        const MenuSummaryRows whole = menuSummaryRows(*foods, *personal, mended, titles);
        EXPECT_FALSE(whole.failure);
        EXPECT_EQ(cell(whole.rows[size_t(c.failing)], kEnergia), kSoundEnergy[c.failing]);
        EXPECT_EQ(cell(whole.rows[3], kEnergia), 240);
        EXPECT_EQ(whole.rows[3].at(17).toDouble(), 25)
            << "5 g of protein in the vegetable, 5 g in the mixture, 15 g in the chicken";
    }
}

TEST_F(MenuSummaryTest, OfSeveralFailingMealsTheFirstIsNamed) {
    std::vector<std::vector<BARRAYSERVER::Row>> meals = newMenu(titles).menu.meals;
    meals[1][0] = menuRow(0, 2, 1, 11, 1, QStringLiteral("rebanada"), kPieza);
    meals[2][0] = menuRow(0, 3, 1, 11, 1, QStringLiteral("lata"), kPieza);

    const MenuSummaryRows summary = menuSummaryRows(*foods, *personal, meals, titles);

    ASSERT_TRUE(summary.failure);
    // The first failing meal in order, Comida with its rebanada, is the one named.
    EXPECT_TRUE(summary.failure->contains(QStringLiteral("REBANADA")));
    EXPECT_TRUE(summary.failure->endsWith(QStringLiteral("(Comida)")));
    // Breakfast, with no lines, gets the row of an empty vector, not the empty placeholder.
    EXPECT_EQ(summary.rows[0], nutrientSummaryRow(QStringLiteral("Desayuno"), {}));
    EXPECT_EQ(summary.rows[2], emptySummaryRow(QStringLiteral("Cena")));
}

TEST_F(MenuSummaryTest, TheWindowsSummaryShowsPlaceholdersUntilRecomputed) {
    MenuSummary model;
    // Before any recompute the model shows seven placeholder rows, the last titled % IDR, over 46
    // columns.
    ASSERT_EQ(model.rows().size(), 7u);
    EXPECT_EQ(model.rows()[6], nutrientSummaryRow(QStringLiteral("% IDR"), {}));
    EXPECT_EQ(model.server().columnCount(), 46);

    std::vector<std::vector<BARRAYSERVER::Row>> meals = newMenu(titles).menu.meals;
    meals[2][0] = menuRow(0, 3, 1, 20500, 1, QStringLiteral("taza"), QStringLiteral("taza"));
    // recompute returns false when every meal computes and true when one fails; after it the rows
    // are four, one per meal plus Total.
    EXPECT_FALSE(model.recompute(*foods, *personal, meals, titles));
    ASSERT_EQ(model.rows().size(), 4u);
    EXPECT_EQ(cell(model.rows()[2], kEnergia), 100) << "a cup of 200 g at 50 kcal per 100 g";

    meals[2][0] = menuRow(0, 3, 1, 11, 1, QStringLiteral("lata"), kPieza);
    EXPECT_TRUE(model.recompute(*foods, *personal, meals, titles));
    EXPECT_EQ(model.rows()[3], emptySummaryRow(QStringLiteral("Total")));
}

TEST_F(MenuSummaryTest, ATableThatCannotBeReadLeavesNoFiguresOfAnEarlierSummary) {
    MenuSummary model;
    std::vector<std::vector<BARRAYSERVER::Row>> meals = newMenu(titles).menu.meals;
    meals[0][0] = menuRow(0, 1, 1, 10, 50, kG, kG);
    // A first, sound recompute puts 50 kcal in breakfast.
    ASSERT_FALSE(model.recompute(*foods, *personal, meals, titles));
    ASSERT_EQ(cell(model.rows()[0], kEnergia), 50);

    // A foods table without its index: no food can be looked up by key.
    xbase::Table::create(dir.file("SinIndice.DBF"), layouts::vpIngreds().fields);
    const std::unique_ptr<xbase::Table> untagged = another("SinIndice.DBF");
    // The error passes out of recompute, yet the rows are already reset to empty rows for each
    // meal and Total, so no figure of the earlier summary remains.
    EXPECT_THROW(model.recompute(*untagged, *personal, meals, titles), xbase::Error);
    ASSERT_EQ(model.rows().size(), 4u);
    EXPECT_EQ(model.rows()[0], emptySummaryRow(QStringLiteral("Desayuno")));
    EXPECT_EQ(model.rows()[3], emptySummaryRow(QStringLiteral("Total")));
}

}  // namespace
}  // namespace vitaplena
