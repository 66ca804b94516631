/*
 * Tests the rules that turn a line's quantity and unit into grams. They run first as a table of
 * direct netWeight calls, then through chooseFood and reweigh, which write the result into a grid
 * row. The table runs in one test with a trace per case, so a failing case is named by its
 * description. An empty expected value means netWeight returns nothing, and a row then keeps the
 * weight it already held. The row tests share one food, kMilk, and read cells at foodline
 * positions minus one, because those positions count from 1.
 */
#include "foods/net_weight.h"

#include <gtest/gtest.h>

#include <optional>

#include "foods/food_line.h"

namespace vitaplena {
namespace {

// One netWeight call and the grams it must give. grams is empty exactly where the quantity is zero
// or negative.
struct WeightCase {
    const char* what;
    double quantity;
    const char* unit;
    const char* base;
    double unitWeight;
    double edibleFraction;
    std::optional<double> grams;
};

// Every rule and conversion of the net weight, with the food's unit weight p
// and edible fraction f.
const WeightCase kCases[] = {
    {"the food's own unit: q x p x f", 2, "taza", "taza", 240, 1, 480},
    {"the edible fraction counts", 2, "pieza", "pieza", 150, 0.9, 270},
    {"grams: q x f", 2, "g", "taza", 240, 1, 2},
    {"millilitres: q x f", 250, "ml", "vaso", 240, 0.5, 125},
    {"kilograms: q x 1000 x f", 2, "kg", "taza", 240, 1, 2000},
    {"the list's Kg counts as kg", 2, "Kg", "taza", 240, 1, 2000},
    {"litres: q x 1000 x f", 0.5, "litro", "taza", 240, 1, 500},
    {"a tablespoon of a cup: 1/16", 2, "cucharada", "taza", 240, 1, 30},
    {"a teaspoon of a tablespoon: 1/3", 3, "cucharadita", "cucharada", 15, 1, 15},
    {"a teaspoon of a cup: 1/48", 1, "cucharadita", "taza", 240, 1, 5},
    {"a teaspoon of a glass: 1/60", 1, "cucharadita", "vaso", 240, 1, 4},
    {"a tablespoon of a teaspoon: x 3", 1, "cucharada", "cucharadita", 5, 1, 15},
    {"a tablespoon of a glass: 1/20", 1, "cucharada", "vaso", 240, 1, 12},
    {"a cup of a tablespoon: x 16", 1, "taza", "cucharada", 15, 1, 240},
    {"a cup of a glass: / 1.25", 1, "taza", "vaso", 300, 1, 240},
    {"a cup of a teaspoon: x 48", 1, "taza", "cucharadita", 5, 1, 240},
    {"a glass of a cup: x 1.25", 1, "vaso", "taza", 240, 1, 300},
    {"a glass of a tablespoon: x 20", 1, "vaso", "cucharada", 20, 1, 400},
    {"a glass of a teaspoon: x 60", 1, "vaso", "cucharadita", 5, 1, 300},
    {"a piece of a cup has no rule", 1, "pieza", "taza", 240, 1, 0},
    {"a cup of a food by the piece weighs the theoretical 240 g", 1, "taza", "pieza", 150, 1, 240},
    {"a copa weighs the theoretical 150 g, times the edible fraction", 2, "copa", "taza", 240, 0.5,
     150},
    {"a piece of a food by the piece with no own unit has no rule", 1, "pieza", "", 150, 1, 0},
    {"an empty unit of a food without a unit weighs its unit weight", 2, "", "", 80, 1, 160},
    {"units in any case and with trailing blanks compare", 2, "TAZA  ", "Taza", 240, 1, 480},
    {"blanks at both ends are dropped", 2, " taza ", "taza", 240, 1, 480},
    {"units compare as whole names", 2, "tazas", "pieza", 150, 1, 0},
    {"the weight is rounded to 3 decimals", 1, "cucharadita", "cucharada", 10, 1, 3.333},
    {"a quantity of 0 keeps the net weight", 0, "taza", "taza", 240, 1, std::nullopt},
    {"a negative quantity keeps the net weight", -1, "taza", "taza", 240, 1, std::nullopt},
};

// A household measure of another measure scales the food's unit weight. Two tablespoons of a 240 g
// cup give 2 x 240 / 16 = 30 g, and a teaspoon of a 10 g tablespoon gives 10 / 3, stored as 3.333.
TEST(NetWeight, EachUnitAndConversionRuleWeighsTheLine) {
    for (const WeightCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::optional<double> grams =
            netWeight(c.quantity, QString::fromLatin1(c.unit), QString::fromLatin1(c.base),
                      c.unitWeight, c.edibleFraction);
        // ASSERT stops the test at the first case whose presence differs, so *c.grams is read only
        // when both sides hold a value.
        ASSERT_EQ(grams.has_value(), c.grams.has_value());
        if (grams) {
            EXPECT_DOUBLE_EQ(*grams, *c.grams);
        }
    }
}

// An eleven-cell row with the quantity in its fifth cell and empty or zero values in the rest.
BARRAYSERVER::Row line(double quantity) {
    return {QVariant(), 0.0, 1.0, 0.0, quantity, QString(), QString(), 0.0, 0.0, 0.0, QString()};
}

// The food chosen in the row tests: key 12, unit taza, a 240 g unit weight and an edible fraction
// of 1, as the checks after chooseFood read them back.
const PickFood kMilk{QStringLiteral("Leche"), 12, QStringLiteral("taza"), 240, 1};

// A quantity of 0 or -1 is weighed as one whole unit, 240 g. A quantity of 2 gives 2 x 240 = 480
// g.
TEST(ChooseFood, AChosenFoodIsWeighedWithTheLinesQuantityOrOneUnit) {
    struct {
        double quantity;
        double grams;
    } const cases[] = {{2, 480}, {0, 240}, {-1, 240}};
    for (const auto& c : cases) {
        BARRAYSERVER::Row row = line(c.quantity);
        chooseFood(row, kMilk);
        EXPECT_EQ(row[foodline::kCveIng - 1].toDouble(), 12);
        EXPECT_EQ(row[foodline::kUnidad - 1].toString(), QStringLiteral("taza"));
        EXPECT_EQ(row[foodline::kUnidadb - 1].toString(), QStringLiteral("taza"));
        EXPECT_EQ(row[foodline::kPesoUnit - 1].toDouble(), 240);
        EXPECT_EQ(row[foodline::kPorComes - 1].toDouble(), 1);
        EXPECT_DOUBLE_EQ(row[foodline::kPesoNeto - 1].toDouble(), c.grams) << c.quantity;
    }
}

// Each reweigh weighs the new quantity and unit against the unit weight chooseFood stored: 2
// cucharada of a 240 g cup is 30 g, 2 g is 2, and 2 kg is 2000. A zero quantity returns false and
// leaves the previous 2000 g in place.
TEST(Reweigh, AQuantityOrUnitEditedWeighsTheLineAgainstItsFood) {
    BARRAYSERVER::Row row = line(0);
    chooseFood(row, kMilk);
    EXPECT_TRUE(reweigh(row, 2, QStringLiteral("taza")));
    EXPECT_DOUBLE_EQ(row[foodline::kPesoNeto - 1].toDouble(), 480);
    EXPECT_TRUE(reweigh(row, 2, QStringLiteral("cucharada")));
    EXPECT_DOUBLE_EQ(row[foodline::kPesoNeto - 1].toDouble(), 30);
    EXPECT_TRUE(reweigh(row, 2, QStringLiteral("g")));
    EXPECT_DOUBLE_EQ(row[foodline::kPesoNeto - 1].toDouble(), 2);
    EXPECT_TRUE(reweigh(row, 2, QStringLiteral("kg")));
    EXPECT_DOUBLE_EQ(row[foodline::kPesoNeto - 1].toDouble(), 2000);
    EXPECT_FALSE(reweigh(row, 0, QStringLiteral("taza")));
    EXPECT_DOUBLE_EQ(row[foodline::kPesoNeto - 1].toDouble(), 2000);
}

}  // namespace
}  // namespace vitaplena
