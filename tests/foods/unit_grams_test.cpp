/*
 * Pins down unitGrams, which gives the grams of one unit of a line from the line's unit and the
 * food's own unit and unit weight. It then checks that three readers weigh each of the same lines
 * alike: the grid's netWeight, the totals CALCULADATOS computes and the kilos buildShoppingList
 * orders. kLines holds each case with its expected grams per unit, or nothing where no rule knows
 * the unit. The fixture stores each case's food under a key of its own in the shipped foods table,
 * so that the totals and the store order can read it back.
 */
#include "foods/unit_grams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "foods/net_weight.h"
#include "foods/nutrient_totals.h"
#include "tests/foods/food_tables.h"
#include "tests/foods/shopping_tables.h"
#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

// A line of quantity in unit of a food whose own unit is ownUnit, weighing
// unitWeight grams, of which edibleFraction is eaten, and the grams of one
// unit by the one rule (nothing for a unit that weighs nothing).
struct LineCase {
    const char* what;
    double quantity;
    const char* unit;
    const char* ownUnit;
    double unitWeight;
    double edibleFraction;
    // Empty for a unit that no rule weighs; the grid then shows 0 grams, the totals refuse the
    // line and the order buys nothing.
    std::optional<double> gramsPerUnit;
};

// The cases fix the order of the rules. Grams and millilitres weigh 1 whatever the food, and
// kilograms and litres weigh 1000. The food's own unit weighs its unit weight even when it is
// "taza" (80, not the theoretical 240). Household measures then convert from the own unit: two
// "cucharada" of oats by an 80 g cup weigh 80/16 = 5 g each. Units are trimmed and lower-cased but
// compared as whole names, so "tazas" matches nothing.
const LineCase kLines[] = {
    {"grams", 150, "g", "taza", 80, 1, 1},
    {"millilitres, whatever the own unit", 250, "ml", "pieza", 150, 0.5, 1},
    {"kilograms in any case", 0.5, "Kg", "pieza", 150, 1, 1000},
    {"litres with blanks at both ends", 0.25, " litro ", "taza", 244, 1, 1000},
    {"the own unit weighs its unit weight", 2, "pieza", "pieza", 150, 0.9, 150},
    {"the own unit before the theoretical cup", 1, "taza", "taza", 80, 1, 80},
    {"an empty unit of a food without a unit", 2, "", "", 80, 1, 80},
    {"spoons of oats measured by a cup of 80 g", 2, "cucharada", "taza", 80, 1, 5},
    {"a glass of milk measured by a cup of 244 g", 1, "vaso", "taza", 244, 1, 305},
    {"tablespoons of oil measured by a teaspoon of 4.5 g", 2, "cucharada", "cucharadita", 4.5, 1,
     13.5},
    {"a glass of a food measured by a tablespoon of 20 g", 1, "vaso", "cucharada", 20, 1, 400},
    {"a teaspoon of a food measured by a glass of 240 g", 3, "cucharadita", "vaso", 240, 1, 4},
    {"a cup of a food by the piece: the theoretical 240 g", 1, "taza", "pieza", 150, 0.8, 240},
    {"a copa: the theoretical 150 g", 2, "copa", "taza", 244, 1, 150},
    {"units compare lower-cased and trimmed", 3, "  CUCHARADITA", "Taza ", 240, 1, 5},
    {"units compare as whole names", 2, "tazas", "pieza", 150, 1, std::nullopt},
    {"a unit no rule knows", 3, "rebanada", "pieza", 150, 1, std::nullopt},
};

// Rounds half away from zero to 3 decimals, the precision the shown net weight is compared at.
double round3(double value) {
    return xbase::expr::roundHalfAway(value, 3);
}

TEST(UnitGrams, TheFirstRuleThatHoldsGivesTheGramsOfOneUnit) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.what);
        const std::optional<double> grams =
            unitGrams(QString::fromUtf8(c.unit), QString::fromUtf8(c.ownUnit), c.unitWeight);
        // Presence must match first, so an unknown unit gives no value and a known one gives one.
        ASSERT_EQ(grams.has_value(), c.gramsPerUnit.has_value());
        if (grams) {
            EXPECT_DOUBLE_EQ(*grams, *c.gramsPerUnit);
        }
    }
}

// Each case's food in the shipped foods table, under its own key.
class OneWeightPerLine : public testing::ShoppingTablesTest {
  protected:
    // The cases' foods take keys 100, 101 and so on, one per index of kLines.
    static constexpr double kFirstKey = 100;

    void SetUp() override {
        ShoppingTablesTest::SetUp();
        // Each food is saved with its case's own unit, unit weight and edible fraction, and 100
        // kcal so the totals have something to count.
        auto foods = testing::openTable(dir.path(), "VpIngreds.Dbf");
        for (size_t i = 0; i < std::size(kLines); ++i)
            testing::addFood(*foods, keyOf(i), "Alimento", kLines[i].ownUnit, kLines[i].unitWeight,
                             kLines[i].edibleFraction, {.values = {{testing::kKcal, 100}}});
    }

    static double keyOf(size_t i) { return kFirstKey + static_cast<double>(i); }

    // Slot 48 of the line's totals, or nothing when they refuse it.
    std::optional<double> totalsGrams(size_t i) {
        const LineCase& c = kLines[i];
        auto foods = testing::openTable(dir.path(), "VpIngreds.Dbf");
        auto personal = testing::openTable(dir.path(), "Personal.DBF");
        // A UnitWeightError from the totals stands for a line whose unit no rule weighs, so it
        // maps to an empty result.
        try {
            return CALCULADATOS(*foods, *personal,
                                {testing::foodLine(keyOf(i), c.quantity, QString::fromUtf8(c.unit),
                                                   QString::fromUtf8(c.ownUnit))},
                                1)
                .slot(kNetWeightSlot);
        } catch (const UnitWeightError&) {
            return std::nullopt;
        }
    }

    // The kilograms the store order buys for the line, for one diner.
    double boughtKilos(size_t i) {
        const LineCase& c = kLines[i];
        // A weekly store order for a single line of quantity in unit and one diner, so the kilos
        // bought are those of that line alone.
        ShoppingListRequest request;
        request.dir = dir.path();
        request.listBase = kWeeklyListBase;
        request.controlBase = kWeeklyListControlBase;
        request.owner = 1;
        request.lines = {{keyOf(i), c.quantity, QString::fromUtf8(c.unit), 1}};
        request.diners = {{QStringLiteral("Desayuno"), 1, 1}};
        request.now = {*xbase::Date::fromYmd(2026, 3, 10), QStringLiteral("11:00:00")};
        EXPECT_EQ(buildShoppingList(request), ShoppingListOutcome::Built);
        // The order's row for the line is found under the food's key.
        return rows(1).at(keyOf(i)).kilos;
    }
};

TEST_F(OneWeightPerLine, TheGridTheTotalsAndTheStoreOrderWeighALineAlike) {
    for (size_t i = 0; i < std::size(kLines); ++i) {
        const LineCase& c = kLines[i];
        SCOPED_TRACE(c.what);
        // Gross grams before the edible fraction; an unknown unit counts 0, so its order must buy
        // nothing.
        const double gross = c.quantity * c.gramsPerUnit.value_or(0);
        // Worked case: two "pieza" of 150 g weigh 300 g gross, and at 0.9 eaten that is 270 g net.
        const double net = round3(gross * c.edibleFraction);
        const std::optional<double> shown =
            netWeight(c.quantity, QString::fromUtf8(c.unit), QString::fromUtf8(c.ownUnit),
                      c.unitWeight, c.edibleFraction);
        // The grid always shows a weight, 0 for an unknown unit, where the totals refuse the line
        // instead.
        ASSERT_TRUE(shown.has_value());
        EXPECT_DOUBLE_EQ(*shown, net);
        const std::optional<double> counted = totalsGrams(i);
        ASSERT_EQ(counted.has_value(), c.gramsPerUnit.has_value());
        if (counted) {
            // The totals are compared once rounded as the grid rounds, since they may keep more
            // decimals.
            EXPECT_DOUBLE_EQ(round3(*counted), *shown);
        }
        // The store order buys gross grams, in kilos: 0.5 "Kg" is 500 g and so 0.5 kilos, whatever
        // part of it is eaten.
        EXPECT_NEAR(boughtKilos(i) * 1000, gross, 1e-6);
    }
}

}  // namespace
}  // namespace vitaplena
