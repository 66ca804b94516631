/*
 * Tests how a stored recipe is read back into the editor's twenty rows and how quantities are
 * turned between text and numbers. loadRecipe takes a master record number, the lines table and,
 * optionally, the foods tables. The RecipeLoad fixture stores master rows and lines through the
 * RecipeTablesTest helpers. storeWeighedLine then rewrites the weighing fields of the line just
 * stored. Each test loads once, or once per case, and reads cells through foodline::at. Passing no
 * foods tables shows the lines exactly as stored. Passing them names each line and weighs it again
 * from the foods' current rows.
 */
#include "foods/recipe_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "foods/food_line.h"
#include "foods/nutrient_totals.h"
#include "tests/foods/recipe_tables.h"
#include "tests/support/food_edits.h"

namespace vitaplena {
namespace {

using testing::RecipeTablesTest;

// Each blank row holds its 1-based position in two cells, index 2 and the last one. The seventh
// row (index 6) therefore carries 7.0 in both, and every other number cell is zero.
TEST(RecipeLines, BlankRowsCarryTheirPositionTwice) {
    const std::vector<BARRAYSERVER::Row> rows = blankRecipeLines();
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[6], (BARRAYSERVER::Row{0.0, 0.0, 7.0, 0.0, 0.0, QString(), QString(), 0.0, 0.0,
                                          0.0, QString(), 7.0}));
    // Twelve fields per line, the last being Orden2, which matches the twelve cells of a blank
    // row.
    EXPECT_EQ(recipeLineFields().size(), 12u);
    EXPECT_EQ(recipeLineFields().back().name, QStringLiteral("Orden2"));
}

struct RecipeLoad : RecipeTablesTest {
    // Bundles the two foods tables the fixture opens. Passing it lets loadRecipe name lines and
    // reweigh them, while std::nullopt skips both.
    FoodTables foodTables() { return {*foods, *personal}; }

    // A line of recipe 20001 with the unit weight and grams its save gave it.
    void storeWeighedLine(double orden, double key, double quantity, const std::string& unit,
                          double unitWeight, double grams) {
        // storeLine leaves the appended line current, so the lockRecord below locks that very line
        // and the puts overwrite its weighing fields.
        storeLine(20001, orden, key, quantity, unit);  // the line stays current
        ASSERT_TRUE(lines->lockRecord());
        lines->putNumber("PesoUnit", unitWeight);
        lines->putNumber("PorComes", 1);
        lines->putNumber("PesoNeto", grams);
        lines->commit();
        lines->unlockAll();
    }
};

// Lines of 20001 are stored out of order (orden 9, 3, 7), with a line of 20002 in between. The
// load keeps only 20001's lines, sorts them by stored orden and numbers them 1 to 3 in cell 3.
// Orden2 keeps 3, 7 and 9, so the rows come out as 20500, 777, 10.
TEST_F(RecipeLoad, StoredOrderGapsCloseUpAndOrden2KeepsTheStoredNumber) {
    const uint32_t recno = storeMaster(20001, "Guiso", 4, "Crudo");
    storeMaster(20002, "Otra", 1, "Crudo");
    storeLine(20001, 9, 10, 3, "g");
    storeLine(20001, 3, 20500, 1, "taza");
    storeLine(20002, 1, 10, 5, "g");
    storeLine(20001, 7, 777, 2, "pieza");
    // Natural record order is set before loading, so the check at the end proves loadRecipe puts
    // back the order it found.
    lines->setOrder(size_t{0});

    const StoredRecipe recipe = loadRecipe(*master, recno, *lines, foodTables());

    EXPECT_EQ(recipe.number, 20001u);
    EXPECT_EQ(recipe.name, QStringLiteral("Guiso"));
    EXPECT_EQ(recipe.portions, 4u);
    EXPECT_EQ(recipe.cocinado, QStringLiteral("Crudo"));
    ASSERT_EQ(recipe.lines.size(), 20u);
    struct Expected {
        double key;
        double orden2;
        const char* name;
    };
    // The food's row names the line; a key that no row has leaves the name
    // empty.
    const Expected expected[] = {{20500, 3, "Salsa"}, {777, 7, ""}, {10, 9, "Verdura"}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const BARRAYSERVER::Row& row = recipe.lines[n - 1];
        EXPECT_EQ(foodline::at(row, 1).toDouble(), 20001);
        EXPECT_EQ(foodline::at(row, 2).toDouble(), 1);
        // Cell 3 is the row's new position, not the stored orden, which stays in Orden2.
        EXPECT_EQ(foodline::at(row, 3).toDouble(), n);
        EXPECT_EQ(foodline::at(row, foodline::kCveIng).toDouble(), expected[n - 1].key);
        EXPECT_EQ(foodline::at(row, foodline::kOrden2).toDouble(), expected[n - 1].orden2);
        EXPECT_EQ(foodline::at(row, foodline::kPlatillo).toString(),
                  QString::fromUtf8(expected[n - 1].name));
    }
    // Compared trimmed, so any padding the stored field adds to the unit is ignored.
    EXPECT_EQ(foodline::at(recipe.lines[0], foodline::kUnidad).toString().trimmed(),
              QStringLiteral("taza"));
    // After the three stored lines the fourth row is the same blank row blankRecipeLine builds for
    // position 4.
    EXPECT_EQ(recipe.lines[3], blankRecipeLine(4));
    EXPECT_EQ(lines->order(), 0u);
}

// Twenty-two lines are stored with quantity equal to orden. Only orden 1 to 20 are kept, so the
// last row shows orden 20 and quantity 20, and orden 21 and 22 are dropped.
TEST_F(RecipeLoad, OnlyTheFirstTwentyLinesAreShown) {
    const uint32_t recno = storeMaster(20001, "Grande", 1, "Cocinado");
    for (int orden = 22; orden >= 1; --orden)
        storeLine(20001, orden, 10, orden, "g");

    const StoredRecipe recipe = loadRecipe(*master, recno, *lines, foodTables());

    ASSERT_EQ(recipe.lines.size(), 20u);
    EXPECT_EQ(foodline::at(recipe.lines[19], foodline::kOrden2).toDouble(), 20);
    EXPECT_EQ(foodline::at(recipe.lines[19], foodline::kCantidad).toDouble(), 20);
}

// The only stored line belongs to 20001, so recipe 20002 matches none and loads twenty blank rows.
TEST_F(RecipeLoad, ARecipeWithoutLinesLoadsBlankRows) {
    storeLine(20001, 1, 10, 1, "g");
    const uint32_t recno = storeMaster(20002, "Vacía", 2, "Crudo");

    const StoredRecipe recipe = loadRecipe(*master, recno, *lines, foodTables());

    EXPECT_EQ(recipe.name, QStringLiteral("Vacía"));
    EXPECT_EQ(recipe.lines, blankRecipeLines());
}

TEST_F(RecipeLoad, LinesAreWeighedByTheirFoodsRowsOfNowAndTheRecipeTellsWhenThatChangedThem) {
    const uint32_t recno = storeMaster(20001, "Guiso", 4, "Crudo");
    storeWeighedLine(1, 20500, 1, "taza", 200, 200);
    storeWeighedLine(2, 10, 30, "g", 1, 30);
    storeWeighedLine(3, 777, 2, "pieza", 90, 180);
    const struct {
        const char* what;
        std::function<void()> change;
        double salsa;
        bool reweighed;
    } cases[] = {
        {"foods as stored", [] {}, 200, false},
        {"the Salsa's cup now 180 g",
         [&] { testing::remeasureFood(*personal, 20500, "taza", 180, 1); }, 180, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes pile up across cases, so the unchanged case has to run first.
        c.change();
        const StoredRecipe recipe = loadRecipe(*master, recno, *lines, foodTables());
        const auto grams = [&](int n) {
            return foodline::at(recipe.lines[n - 1], foodline::kPesoNeto).toDouble();
        };
        EXPECT_EQ(grams(1), c.salsa);
        EXPECT_EQ(grams(2), 30);
        EXPECT_EQ(grams(3), 180) << "a food gone keeps its grams";
        EXPECT_EQ(foodline::at(recipe.lines[2], foodline::kPesoUnit).toDouble(), 90);
        EXPECT_EQ(recipe.reweighed, c.reweighed);
    }
}

// With no foods tables, the remeasured cup is ignored: the grams stay at the stored 200, no name
// is filled in and nothing counts as reweighed.
TEST_F(RecipeLoad, WithoutTheFoodsTablesTheLinesAreReadAsStored) {
    const uint32_t recno = storeMaster(20001, "Guiso", 4, "Crudo");
    storeWeighedLine(1, 20500, 1, "taza", 200, 200);
    testing::remeasureFood(*personal, 20500, "taza", 180, 1);

    const StoredRecipe recipe = loadRecipe(*master, recno, *lines, std::nullopt);

    EXPECT_EQ(foodline::at(recipe.lines[0], foodline::kPesoNeto).toDouble(), 200);
    EXPECT_EQ(foodline::at(recipe.lines[0], foodline::kPlatillo).toString(), QString());
    EXPECT_FALSE(recipe.reweighed);
}

// A recipe stored before a later version of the program renamed its foods
// opens with the new names, its lines, grams and totals as they were.
TEST_F(RecipeLoad, AStoredRecipeOpensWithItsFoodsNewNamesAndTheSameLinesGramsAndTotals) {
    const uint32_t recno = storeMaster(20001, "Guiso", 4, "Crudo");
    storeWeighedLine(1, 10, 300, "g", 1, 300);
    storeWeighedLine(2, 11, 2, "pieza", 150, 300);
    storeWeighedLine(3, 20500, 1, "taza", 200, 200);
    const StoredRecipe before = loadRecipe(*master, recno, *lines, foodTables());
    // The totals for 4 portions are taken before any food is renamed, for comparison after.
    const NutrientVector totalsBefore = CALCULADATOS(*foods, *personal, before.lines, 4);

    testing::renameFood(*foods, 10, "Verdura mixta, cocida, sin sal");
    testing::renameFood(*foods, 11, "Pollo, pierna, con piel, asada");
    const StoredRecipe after = loadRecipe(*master, recno, *lines, foodTables());

    const auto name = [&](int n) {
        return foodline::at(after.lines[n - 1], foodline::kPlatillo).toString();
    };
    EXPECT_EQ(name(1), QStringLiteral("Verdura mixta, cocida, sin sal"));
    EXPECT_EQ(name(2), QStringLiteral("Pollo, pierna, con piel, asada"));
    EXPECT_EQ(name(3), QStringLiteral("Salsa")) << "a food not renamed";
    EXPECT_FALSE(after.reweighed);
    // Copies the old names into the new rows, so the equality below checks every other cell.
    std::vector<BARRAYSERVER::Row> unnamed = after.lines;
    for (size_t k = 0; k < unnamed.size(); ++k)
        foodline::put(unnamed[k], foodline::kPlatillo,
                      foodline::at(before.lines[k], foodline::kPlatillo));
    EXPECT_EQ(unnamed, before.lines) << "the same lines, quantities and grams";
    EXPECT_EQ(CALCULADATOS(*foods, *personal, after.lines, 4), totalsBefore);
    // Guards against the totals matching only because both are zero.
    EXPECT_GT(totalsBefore.slot(1), 0) << "the totals hold the foods' energy";
}

// FCANTIDAD adds up whitespace-separated terms, each a decimal or a fraction, so "1/8 1/8" gives
// 0.25 and "1 2 3" gives 6. Empty or blank text, division by zero and non-numbers give 0. "2/3"
// comes out exactly 0.667, so results are rounded to three decimals.
TEST(RecipeQuantities, WrittenQuantitiesAddTheirTermsAndFractions) {
    const std::pair<const char*, double> cases[] = {
        {"1 1/2", 1.5},    {"", 0},    {"  ", 0},  {"3", 3},          {"2/3", 0.667},
        {"1/8 1/8", 0.25}, {"1/0", 0}, {"abc", 0}, {"0.25  2", 2.25}, {"1 2 3", 6},
    };
    for (const auto& [text, quantity] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(FCANTIDAD(QString::fromUtf8(text)), quantity);
    }
}

// FCANTCARACTER writes the whole part, a space, and then a fraction in eighths or thirds, with "0"
// for no whole part. A whole number keeps the trailing space ("2 "). A value no such fraction
// fits, such as 1.2, is written with three decimals.
TEST(RecipeQuantities, QuantitiesAreWrittenWithTheCooksFractions) {
    const std::pair<double, const char*> cases[] = {
        {1.5, "1 1/2"},   {0.125, "0 1/8"}, {2.25, "2 1/4"},    {1.0 / 3, "0 1/3"},
        {3.375, "3 3/8"}, {0.625, "0 5/8"}, {2.0 / 3, "0 2/3"}, {1.75, "1 3/4"},
        {0.875, "0 7/8"}, {2, "2 "},        {1.2, "1.200"},     {0.1, "0.100"},
    };
    for (const auto& [quantity, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FCANTCARACTER(quantity), QString::fromUtf8(text));
    }
}

}  // namespace
}  // namespace vitaplena
