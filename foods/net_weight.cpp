/*
 * Fills the weight columns of a food line while it is edited. chooseFood and weighWithFood both
 * copy the food's unit, grams per unit and edible fraction through takeMeasure. chooseFood
 * computes net grams straight from PesoUnit, because the line's unit is then the food's own.
 * weighWithFood and reweigh go through netWeight, so the unit is first converted by unitGrams.
 */
#include "foods/net_weight.h"

#include "controls/valor.h"
#include "foods/food_line.h"
#include "foods/unit_grams.h"
#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

// What a line takes from its food, whatever its own quantity and unit.
void takeMeasure(BARRAYSERVER::Row& row, const PickFood& food) {
    foodline::put(row, foodline::kUnidadb, food.unit);
    foodline::put(row, foodline::kPesoUnit, food.unitWeight);
    foodline::put(row, foodline::kPorComes, food.edibleFraction);
}

}  // namespace

std::optional<double> netWeight(double quantity, const QString& unit, const QString& baseUnit,
                                double unitWeight, double edibleFraction) {
    if (!(quantity > 0)) return std::nullopt;
    // A unit unitGrams cannot weigh counts as 0 grams here, where the nutrient totals throw
    // UnitWeightError instead.
    const double grams = unitGrams(unit, baseUnit, unitWeight).value_or(0);
    // Example: 2 units of 30 g with an edible fraction of 0.85 gives 51.000.
    return xbase::expr::roundHalfAway(quantity * grams * edibleFraction, 3);
}

void chooseFood(BARRAYSERVER::Row& row, const PickFood& food) {
    const double typed = VALORF(foodline::at(row, foodline::kCantidad));
    // A Cantidad of 0 or below makes the line count as one unit.
    const double quantity = typed > 0 ? typed : 1;
    foodline::put(row, foodline::kCveIng, food.key);
    foodline::put(row, foodline::kUnidad, food.unit);
    takeMeasure(row, food);
    foodline::put(row, foodline::kPesoNeto,
                  xbase::expr::roundHalfAway(quantity * food.unitWeight * food.edibleFraction, 3));
}

void weighWithFood(BARRAYSERVER::Row& row, const PickFood& food) {
    takeMeasure(row, food);
    // The result of reweigh is ignored: when Cantidad is not above 0, PesoNeto keeps its earlier
    // value while the measure columns change.
    reweigh(row, VALORF(foodline::at(row, foodline::kCantidad)),
            foodline::at(row, foodline::kUnidad).toString());
}

bool reweigh(BARRAYSERVER::Row& row, double quantity, const QString& unit) {
    const std::optional<double> weight =
        netWeight(quantity, unit, foodline::at(row, foodline::kUnidadb).toString(),
                  VALORF(foodline::at(row, foodline::kPesoUnit)),
                  VALORF(foodline::at(row, foodline::kPorComes)));
    // A quantity not above 0 (NaN included) leaves PesoNeto as it stands.
    if (!weight) return false;
    foodline::put(row, foodline::kPesoNeto, *weight);
    return true;
}

}  // namespace vitaplena
