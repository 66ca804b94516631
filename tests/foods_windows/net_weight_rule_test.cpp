/*
 * Checks the rule returned by netWeightRule(). Picking a food copies its key, unit, unit weight
 * and edible fraction into the line and weighs it. Editing the quantity or unit weighs the line
 * again.
 */
#include "foods/windows/net_weight_rule.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

// A cup of 240 g, all of it edible, so two cups weigh 2 × 240 = 480 g.
const PickFood kMilk{QStringLiteral("LECHE ENTERA"), 104, QStringLiteral("taza"), 240, 1};

FoodLineCells lineWith(double quantity) {
    FoodLineCells line;
    line.quantity = quantity;
    return line;
}

struct ChoiceCase {
    const char* what;
    double quantity;
    double grams;
};

const ChoiceCase kChoices[] = {
    {"a chosen food is weighed with the line's quantity", 2, 480},
    {"a line without quantity weighs one unit", 0, 240},
};

TEST(NetWeightRule, AChosenFoodIsWeighedWithTheLinesQuantityWhenAboveZero) {
    const FoodLineRule rule = netWeightRule();
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.what);
        FoodLineCells line = lineWith(c.quantity);
        rule(line, FoodLineCell::Food, &kMilk);
        EXPECT_EQ(line.key, 104);
        EXPECT_EQ(line.unit, QStringLiteral("taza"));
        EXPECT_EQ(line.baseUnit, QStringLiteral("taza"));
        EXPECT_EQ(line.unitWeight, 240);
        EXPECT_EQ(line.edibleFraction, 1);
        EXPECT_DOUBLE_EQ(line.netWeight, c.grams);
    }
}

TEST(NetWeightRule, AnEditedQuantityOrUnitReweighsTheLineAndKeepsTheTypedUnit) {
    const FoodLineRule rule = netWeightRule();
    FoodLineCells line = lineWith(1);
    rule(line, FoodLineCell::Food, &kMilk);
    line.quantity = 3;
    // The new quantity gives 3 × 240 = 720 g.
    rule(line, FoodLineCell::Quantity, nullptr);
    EXPECT_DOUBLE_EQ(line.netWeight, 720);
    line.unit = QStringLiteral("cucharada");
    rule(line, FoodLineCell::Unit, nullptr);
    EXPECT_EQ(line.unit, QStringLiteral("cucharada"));
    // The typed unit stays as typed and the weight no longer follows the cup's 240 g.
    EXPECT_DOUBLE_EQ(line.netWeight, 45);
    line.quantity = 0;
    rule(line, FoodLineCell::Quantity, nullptr);
    // A quantity of zero typed after the pick leaves the net weight as it was. This differs from a
    // pick, where zero counts as one unit.
    EXPECT_DOUBLE_EQ(line.netWeight, 45);
}

}  // namespace
}  // namespace vitaplena
