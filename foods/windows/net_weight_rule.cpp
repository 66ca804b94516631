/*
 * Adapts the headless food-line rules to the grid's line cells. Each accepted cell copies the line
 * into a row, lets chooseFood or reweigh change that row, then copies the result back into the
 * line.
 */
#include "foods/windows/net_weight_rule.h"

#include "foods/food_line.h"
#include "foods/net_weight.h"

namespace vitaplena {
namespace {

// The line as the headless rules read it: a recall-shaped row with
// positions 4 to 10 filled from the cells.
BARRAYSERVER::Row rowOf(const FoodLineCells& line) {
    BARRAYSERVER::Row row(foodline::kPlatillo);
    foodline::put(row, foodline::kCveIng, line.key);
    foodline::put(row, foodline::kCantidad, line.quantity);
    foodline::put(row, foodline::kUnidad, line.unit);
    foodline::put(row, foodline::kUnidadb, line.baseUnit);
    foodline::put(row, foodline::kPesoUnit, line.unitWeight);
    foodline::put(row, foodline::kPorComes, line.edibleFraction);
    foodline::put(row, foodline::kPesoNeto, line.netWeight);
    return row;
}

// The quantity is not copied back: the rules read it, but the line keeps the value that was typed.
void takeRow(FoodLineCells& line, const BARRAYSERVER::Row& row) {
    line.key = foodline::at(row, foodline::kCveIng).toDouble();
    line.unit = foodline::at(row, foodline::kUnidad).toString();
    line.baseUnit = foodline::at(row, foodline::kUnidadb).toString();
    line.unitWeight = foodline::at(row, foodline::kPesoUnit).toDouble();
    line.edibleFraction = foodline::at(row, foodline::kPorComes).toDouble();
    line.netWeight = foodline::at(row, foodline::kPesoNeto).toDouble();
}

}  // namespace

FoodLineRule netWeightRule() {
    return [](FoodLineCells& line, FoodLineCell accepted, const PickFood* food) {
        BARRAYSERVER::Row row = rowOf(line);
        if (accepted == FoodLineCell::Food) {
            // A food cell accepted with no food picked leaves the line untouched.
            if (food == nullptr) return;
            chooseFood(row, *food);
        } else if (!reweigh(row, line.quantity, line.unit)) {
            // When reweigh declines, every cell of the line stays as it was.
            return;
        }
        // Keeps the unit as typed for an edited quantity or unit; only a chosen food takes the
        // unit that the row brings back.
        const QString unit = line.unit;
        takeRow(line, row);
        if (accepted != FoodLineCell::Food) line.unit = unit;
    };
}

}  // namespace vitaplena
