/*
 * Tests CALCULADATOS and CALCULADATOS1, which sum grid lines into a NutrientVector. Each line's
 * food is found in the foods or personal table, the line is weighed by its unit, and nutrients
 * come from the food's values per 100 g. PESOTEORICO, which gives household-measure weights, is
 * tested too. Expected numbers rest on the foods FoodTablesTest creates. Grams go to
 * kNetWeightSlot, each line is rounded to its slot's decimals before it is added, and a portion
 * count divides the sum. A unit with no weight throws UnitWeightError for the whole list, and both
 * tables keep their index orders either way.
 */
#include "foods/nutrient_totals.h"

#include <gtest/gtest.h>

#include <vector>

#include "foods/unit_grams.h"
#include "tests/foods/food_tables.h"

namespace vitaplena {
namespace {

using testing::foodLine;

class NutrientTotals : public testing::FoodTablesTest {
  protected:
    // Uses one portion by default. Tests that need CALCULADATOS1's extra selector argument call it
    // directly.
    NutrientVector totals(const std::vector<BARRAYSERVER::Row>& lines, uint32_t portions = 1) {
        return CALCULADATOS(*foods, *personal, lines, portions);
    }
};

struct UnitCase {
    const char* what;
    double key;
    double quantity;
    const char* unit;
    const char* ownUnit;
    double grams;  // slot 48
};

// The grams of a line by the first unit rule that holds: g and ml, then Kg
// and litro, then the food's own unit, then the household measures.
const UnitCase kUnitCases[] = {
    {"a gram is a gram whatever the food's unit", 2, 100, "g", "pieza", 100},
    {"a millilitre weighs a gram", 1, 250, "ml", "taza", 250},
    {"a kilogram weighs 1000 g, its letter case ignored", 2, 0.5, "Kg", "pieza", 500},
    {"a litre weighs 1000 g", 1, 0.25, "litro", "taza", 250},
    {"the food's own unit weighs its PU_INDIV before the cup's 240 g", 4, 1, "taza", "taza", 200},
    {"a cup of a food measured in pieces weighs 240 g", 2, 2, "taza", "pieza", 480},
    {"a tablespoon weighs 15 g", 2, 1, "cucharada", "pieza", 15},
    {"a teaspoon weighs 5 g", 2, 1, "cucharadita", "pieza", 5},
    {"a copa weighs 150 g", 2, 1, "copa", "pieza", 150},
    {"a glass weighs 300 g", 2, 1, "vaso", "pieza", 300},
    {"units compare without trailing blanks and in lower case", 2, 1, "TAZA   ", "pieza", 240},
    {"the edible fraction weighs only what is eaten", 3, 2, "pieza", "pieza", 270},
    {"an empty unit on a food without a unit weighs its PU_INDIV", 6, 2, "", "", 160},
    {"a key no table holds weighs nothing", 99, 2, "g", "pieza", 0},
    {"a quantity of 0 weighs nothing", 2, 0, "g", "pieza", 0},
    {"a negative quantity weighs nothing", 2, -3, "g", "pieza", 0},
};

// Each case is a one-line list, so the net-weight slot holds that line's grams alone.
TEST_F(NutrientTotals, EachUnitRuleWeighsTheLineInItsOrder) {
    for (const UnitCase& c : kUnitCases) {
        SCOPED_TRACE(c.what);
        const NutrientVector v = totals({foodLine(c.key, c.quantity, c.unit, c.ownUnit)});
        EXPECT_DOUBLE_EQ(v.slot(kNetWeightSlot), c.grams);
    }
}

// Two 240 g cups make 480 g. Giving 240 kcal means food 1 carries 50 kcal per 100 g.
TEST_F(NutrientTotals, TwoCupsOfAFoodOfPiecesGiveItsEnergyFor480Grams) {
    const NutrientVector v = totals({foodLine(1, 2, "taza", "pieza")});
    EXPECT_EQ(v.slot(1), 240);
    EXPECT_EQ(v.slot(kNetWeightSlot), 480);
}

TEST_F(NutrientTotals, AnEmptyListOrOneWithoutQuantitiesGivesZeros) {
    EXPECT_EQ(totals({}), NutrientVector{});
    EXPECT_EQ(totals({foodLine(2, 0, "g", "pieza"), foodLine(1, 0, "taza", "taza")}),
              NutrientVector{});
    // CALCULADATOS1 with selector 2 also yields all zeros for an empty list.
    EXPECT_EQ(CALCULADATOS1(*foods, *personal, {}, 1, 2), NutrientVector{});
}

TEST_F(NutrientTotals, EachLineIsRoundedToItsSlotsDecimalsBeforeItIsAdded) {
    // 0.3 mg of cholesterol per line, kept without decimals: 0 three times.
    const BARRAYSERVER::Row line = foodLine(5, 10, "g", "rebanada");
    EXPECT_EQ(totals({line, line, line}).slot(8), 0);
    // One 30 g line gives 0.9 mg, which rounds to 1 mg.
    EXPECT_EQ(totals({foodLine(5, 30, "g", "rebanada")}).slot(8), 1);
}

TEST_F(NutrientTotals, PersonalFoodsTakeTheFoodsTablesDecimals) {
    // 3.33 g of protein per 100 g, kept with one decimal as the foods table keeps it.
    EXPECT_DOUBLE_EQ(totals({foodLine(20001, 100, "g", "vaso")}).slot(3), 3.3);
}

// Food 7 at 40 g yields 1 in slot 35 and 0.1 in slot 46, read from the food's equivalent fields.
TEST_F(NutrientTotals, EquivalentsComeFromTheirOwnFields) {
    const NutrientVector v = totals({foodLine(7, 40, "g", "cucharada")});
    EXPECT_DOUBLE_EQ(v.slot(35), 1);
    EXPECT_DOUBLE_EQ(v.slot(46), 0.1);
}

// 250 g of either food gives 225 g of moisture in slot 2. Only food 1 also adds it to
// kLiquidsSlot.
TEST_F(NutrientTotals, OnlyAFoodThatIsALiquidAddsItsMoistureToTheLiquids) {
    const NutrientVector milk = totals({foodLine(1, 250, "g", "taza")});
    EXPECT_EQ(milk.slot(kLiquidsSlot), 225);
    EXPECT_DOUBLE_EQ(milk.slot(2), 225);
    const NutrientVector broth = totals({foodLine(5, 250, "g", "rebanada")});
    EXPECT_EQ(broth.slot(kLiquidsSlot), 0);
    EXPECT_DOUBLE_EQ(broth.slot(2), 225);
}

TEST_F(NutrientTotals, PortionsDivideEverySlotAndRoundItAgain) {
    const NutrientVector v =
        totals({foodLine(2, 10, "g", "pieza"), foodLine(1, 1, "g", "taza")}, 4);
    EXPECT_EQ(v.slot(1), 7);  // (25 + 1) / 4 = 6.5, halves away from zero
    // 10 g + 1 g = 11 g, divided by 4 is 2.75. A third of 1 g is rounded to three decimals, 0.333.
    EXPECT_DOUBLE_EQ(v.slot(kNetWeightSlot), 2.75);
    const NutrientVector third = totals({foodLine(2, 1, "g", "pieza")}, 3);
    EXPECT_DOUBLE_EQ(third.slot(kNetWeightSlot), 0.333);
}

// Key 20001 is found among the personal foods at 80 kcal per 100 g. Key 2, in the foods table,
// gives 250.
TEST_F(NutrientTotals, KeysFrom20000AreLookedUpOnlyAmongThePersonalFoods) {
    EXPECT_EQ(totals({foodLine(20001, 100, "g", "vaso")}).slot(1), 80);
    EXPECT_EQ(totals({foodLine(2, 100, "g", "pieza")}).slot(1), 250);
}

// The middle line's pieza has no weight for food 5, whose own unit is rebanada. The first line is
// valid, yet the whole call throws. The text shows the unit upper-cased and offers units that
// weigh, ending with the food's own unit. message() adds the food's name, and inMeal also adds the
// meal in parentheses.
TEST_F(NutrientTotals, AUnitWithoutAWeightFailsTheWholeListNamingUnitAndFood) {
    try {
        totals({foodLine(2, 1, "g", "pieza"), foodLine(5, 1, "pieza", "rebanada"),
                foodLine(1, 1, "taza", "taza")});
        FAIL() << "a unit without a weight computed";
    } catch (const UnitWeightError& error) {
        EXPECT_EQ(error.text(),
                  QStringLiteral("No se puede determinar el peso con la unidad indicada PIEZA "
                                 "Favor de substituírla por g, Kg, ml, litro o rebanada"));
        EXPECT_EQ(error.food(), QStringLiteral("Caldo"));
        EXPECT_EQ(error.message(), error.text() + QStringLiteral("\nAlimento: Caldo"));
        EXPECT_EQ(error.inMeal(QStringLiteral("Comida")).message(),
                  error.text() + QStringLiteral("\nAlimento: Caldo (Comida)"));
    }
}

// An empty unit is not taken as grams. Against food 2, whose unit is pieza, both functions throw.
TEST_F(NutrientTotals, AnEmptyUnitIsNeverGramsAndFailsAgainstAFoodWithAUnit) {
    EXPECT_THROW(totals({foodLine(2, 1, "", "pieza")}), UnitWeightError);
    EXPECT_THROW(CALCULADATOS1(*foods, *personal, {foodLine(2, 1, "", "pieza")}, 1, 2),
                 UnitWeightError);
}

// The foods table returns to whatever order it had, and the personal table ends on order 0, after
// a full run and after each kind of throw.
TEST_F(NutrientTotals, BothTablesKeepTheirOrdersAfterSuccessAndAfterFailure) {
    const size_t foodsOrder = foods->order();
    totals({foodLine(2, 1, "g", "pieza"), foodLine(20001, 1, "g", "vaso")});
    EXPECT_EQ(foods->order(), foodsOrder);
    EXPECT_EQ(personal->order(), 0u);
    EXPECT_THROW(totals({foodLine(20001, 1, "pieza", "vaso")}), UnitWeightError);
    EXPECT_EQ(foods->order(), foodsOrder);
    EXPECT_EQ(personal->order(), 0u);
    EXPECT_THROW(CALCULADATOS1(*foods, *personal, {foodLine(2, 1, "pieza", "rebanada")}, 1, 2),
                 UnitWeightError);
    EXPECT_EQ(foods->order(), foodsOrder);
    EXPECT_EQ(personal->order(), 0u);
}

// The pushed cell becomes position 12. With selector 1 that taza is read as food 4's own unit,
// giving its 200 g unit weight. With selector 2 the cup falls back to the 240 g theoretical
// weight.
TEST_F(NutrientTotals, TheMenusSelectorOneReadsTheFoodsOwnUnitFromPositionTwelve) {
    BARRAYSERVER::Row line = foodLine(4, 1, "taza", "pieza");
    line.push_back(QStringLiteral("taza"));
    EXPECT_EQ(CALCULADATOS1(*foods, *personal, {line}, 1, 1).slot(kNetWeightSlot), 200);
    EXPECT_EQ(CALCULADATOS1(*foods, *personal, {line}, 1, 2).slot(kNetWeightSlot), 240);
    EXPECT_EQ(CALCULADATOS1(*foods, *personal, {line}, 1, 2).slot(kMenuNutrientSlots), 0);
}

struct TheoreticalCase {
    const char* unit;
    double grams;
};

// Units are matched exactly: a capitalised Taza and the plural tazas throw, as do pieza and an
// empty unit.
TEST(PESOTEORICO, GivesTheFiveHouseholdMeasuresAndRefusesEveryOtherUnit) {
    const TheoreticalCase cases[] = {
        {"cucharadita", 5}, {"cucharada", 15}, {"taza", 240}, {"copa", 150}, {"vaso", 300}};
    for (const TheoreticalCase& c : cases)
        EXPECT_EQ(PESOTEORICO(QString::fromLatin1(c.unit), QStringLiteral("pieza")), c.grams)
            << c.unit;
    for (const char* unit : {"Taza", "pieza", "", "tazas"})
        EXPECT_THROW(PESOTEORICO(QString::fromLatin1(unit), QStringLiteral("pieza")),
                     UnitWeightError)
            << unit;
}

}  // namespace
}  // namespace vitaplena
