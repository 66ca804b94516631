#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "controls/barrayserver.h"
#include "foods/nutrient_vector.h"

// The totals of a day's meals (a recall's, a menu's) computed meal by meal,
// so that a meal whose lines cannot be weighed spoils no other meal's
// figures, and the summary rows made of them.
namespace vitaplena {

struct MealTotals {
    // Meal i's totals; none for a meal with a line whose unit has no weight.
    std::vector<std::optional<NutrientVector>> meals;
    // The first such meal's failure in meal order, placed in that meal; none
    // when every meal was weighed.
    std::optional<UnitWeightError> failure;

    // count meals without totals: what is shown while nothing could be
    // computed.
    static MealTotals none(std::size_t count);
    // The slot-by-slot sum of the meals; none while any meal has none.
    std::optional<NutrientVector> day() const;
};

// totalsOf(i) for each meal i (0-based) of titles, in order. A meal whose
// computation throws UnitWeightError has no totals, the first such failure
// is kept placed in titles[i], and the next meal is computed. Any other
// error passes to the caller.
MealTotals mealTotals(const QStringList& titles,
                      const std::function<NutrientVector(int)>& totalsOf);

// A row per meal of titles: the title with its figures (nutrientSummaryRow)
// or, for a meal without totals, the title alone (emptySummaryRow); then
// totalTitle with the day's figures, or alone while any meal has none.
// REQUIRES: totals.meals and titles of one size.
std::vector<BARRAYSERVER::Row> mealSummaryRows(const QStringList& titles, const MealTotals& totals,
                                               const QString& totalTitle);

}  // namespace vitaplena
