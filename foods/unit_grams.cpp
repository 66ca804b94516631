#include "foods/unit_grams.h"

#include <utility>

#include "foods/nutrient_vector.h"

namespace vitaplena {
namespace {

// The size of each household measure in teaspoons: the ratios of the
// theoretical weights, so converting from a food's own measure agrees with
// weighing a measure of a food counted otherwise.
std::optional<double> teaspoons(const QString& unit) {
    static const std::pair<const char16_t*, double> kSizes[] = {
        {u"cucharadita", 1}, {u"cucharada", 3}, {u"taza", 48}, {u"vaso", 60}};
    for (const auto& [name, size] : kSizes) {
        if (unit == QStringView(name)) return size;
    }
    return std::nullopt;
}

std::optional<double> theoretical(const QString& unit) {
    static const std::pair<const char16_t*, double> kWeights[] = {
        {u"cucharadita", 5}, {u"cucharada", 15}, {u"taza", 240}, {u"copa", 150}, {u"vaso", 300}};
    for (const auto& [name, grams] : kWeights) {
        if (unit == QStringView(name)) return grams;
    }
    return std::nullopt;
}

}  // namespace

double PESOTEORICO(const QString& unit, const QString& ownUnit) {
    if (const std::optional<double> grams = theoretical(unit)) return *grams;
    throw UnitWeightError(unit, ownUnit);
}

std::optional<double> unitGrams(const QString& unit, const QString& ownUnit, double unitWeight) {
    const QString line = unit.trimmed().toLower();
    const QString own = ownUnit.trimmed().toLower();
    if (line == u"g" || line == u"ml") return 1;
    if (line == u"kg" || line == u"litro") return 1000;
    if (line == own) return unitWeight;
    const std::optional<double> lineSize = teaspoons(line);
    const std::optional<double> ownSize = teaspoons(own);
    if (lineSize && ownSize) return unitWeight * *lineSize / *ownSize;
    return theoretical(line);
}

}  // namespace vitaplena
