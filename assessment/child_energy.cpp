/*
 * Finds a child's energy row by age in months and turns its per-kilogram allowance for the
 * activity level into daily kcal for both the actual and the reference weight.
 */
#include "assessment/child_energy.h"

#include <algorithm>

#include "xbase/expr/number_format.h"

namespace vitaplena {

ChildEnergyRow childEnergyRowFor(const std::vector<ChildEnergyRow>& rows, uint32_t months) {
    // lower_bound needs rows sorted by ascending months and picks the first row at or above the
    // age. With rows 6, 9 and 12, an age of 7 months gets row 9. Past the end the last row is
    // used, and with no rows a default row is returned.
    const auto found =
        std::lower_bound(rows.begin(), rows.end(), months,
                         [](const ChildEnergyRow& row, uint32_t key) { return row.months < key; });
    if (found != rows.end()) return *found;
    return rows.empty() ? ChildEnergyRow{} : rows.back();
}

ChildEnergy childEnergy(const ChildEnergyRow& row, bool isGirl, ChildActivityLevel level,
                        double weightKg) {
    const double referenceWeight = isGirl ? row.girlsReferenceWeight : row.boysReferenceWeight;
    if (level == ChildActivityLevel::None) return {std::nullopt, 0};
    const auto& perKg = isGirl ? row.girlsKcalPerKg : row.boysKcalPerKg;
    // Each level other than None indexes perKg by its enumerator value minus one.
    const double kcalPerKg = perKg[static_cast<size_t>(level) - 1];
    // 10 kg at 100 kcal/kg gives 1000 kcal.
    return {xbase::expr::roundHalfAway(weightKg * kcalPerKg, 0),
            xbase::expr::roundHalfAway(referenceWeight * kcalPerKg, 0)};
}

double childEnergyTotal(double realWeightKcal, double adjustment) {
    return realWeightKcal + adjustment;
}

}  // namespace vitaplena
