#include "foods/net_weight.h"

#include "controls/valor.h"
#include "foods/food_line.h"
#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

// weight, of one base unit b's worth, as units u; both household measures,
// u not equal to b. 1 taza = 16 cucharadas = 48 cucharaditas, 1 cucharada =
// 3 cucharaditas, 1 vaso = 1.25 tazas.
double converted(double weight, const QString& u, const QString& b) {
    const bool fromSpoon = b == u"cucharada";
    if (u == u"cucharadita") return fromSpoon ? weight / 3 : weight / 48;
    if (u == u"cucharada") return b == u"cucharadita" ? weight * 3 : weight / 16;
    if (u == u"taza") {
        if (fromSpoon) return weight * 16;
        return b == u"vaso" ? weight / 1.25 : weight * 48;
    }
    return b == u"taza" ? weight * 1.25 : 0;
}

}  // namespace

bool isHouseholdMeasure(const QString& unit) {
    return !unit.isEmpty() && QStringLiteral("cucharada|cucharadita|taza|vaso").contains(unit);
}

std::optional<double> netWeight(double quantity, const QString& unit, const QString& baseUnit,
                                double unitWeight, double edibleFraction) {
    if (!(quantity > 0)) return std::nullopt;
    const QString u = foodline::comparableUnit(unit);
    const QString b = foodline::comparableUnit(baseUnit);
    double weight = 0;
    if (u == b)
        weight = quantity * unitWeight * edibleFraction;
    else if (u == u"g" || u == u"ml")
        weight = quantity * edibleFraction;
    else if (u == u"kg" || u == u"litro")
        weight = quantity * 1000 * edibleFraction;
    else if (isHouseholdMeasure(u) && isHouseholdMeasure(b))
        weight = converted(quantity * unitWeight * edibleFraction, u, b);
    return xbase::expr::roundHalfAway(weight, 3);
}

void chooseFood(BARRAYSERVER::Row& row, const PickFood& food) {
    const double typed = VALORF(foodline::at(row, foodline::kCantidad));
    const double quantity = typed > 0 ? typed : 1;
    foodline::put(row, foodline::kCveIng, food.key);
    foodline::put(row, foodline::kUnidad, food.unit);
    foodline::put(row, foodline::kUnidadb, food.unit);
    foodline::put(row, foodline::kPesoUnit, food.unitWeight);
    foodline::put(row, foodline::kPorComes, food.edibleFraction);
    foodline::put(row, foodline::kPesoNeto,
                  xbase::expr::roundHalfAway(quantity * food.unitWeight * food.edibleFraction, 3));
}

bool reweigh(BARRAYSERVER::Row& row, double quantity, const QString& unit) {
    const std::optional<double> weight =
        netWeight(quantity, unit, foodline::at(row, foodline::kUnidadb).toString(),
                  VALORF(foodline::at(row, foodline::kPesoUnit)),
                  VALORF(foodline::at(row, foodline::kPorComes)));
    if (!weight) return false;
    foodline::put(row, foodline::kPesoNeto, *weight);
    return true;
}

}  // namespace vitaplena
