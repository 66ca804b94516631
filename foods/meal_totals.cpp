/*
 * Computes a day's nutrient totals meal by meal through a caller-supplied function. A
 * UnitWeightError empties only that meal's slot, and the remaining meals are still computed. day()
 * gives a sum only when every slot is filled. mealSummaryRows reads both, so its titles must line
 * up with totals.meals.
 */
#include "foods/meal_totals.h"

#include "foods/nutrient_summary.h"

namespace vitaplena {

MealTotals MealTotals::none(std::size_t count) {
    return {std::vector<std::optional<NutrientVector>>(count), std::nullopt};
}

std::optional<NutrientVector> MealTotals::day() const {
    NutrientVector sum;
    for (const std::optional<NutrientVector>& meal : meals) {
        if (!meal) return std::nullopt;
        sum += *meal;
    }
    return sum;
}

MealTotals mealTotals(const QStringList& titles,
                      const std::function<NutrientVector(int)>& totalsOf) {
    MealTotals totals;
    for (int i = 0; i < titles.size(); ++i) {
        try {
            totals.meals.emplace_back(totalsOf(i));
        } catch (const UnitWeightError& error) {
            totals.meals.emplace_back(std::nullopt);
            // Later failures still empty their own slots but keep the first message, so the
            // message shown names the earliest failing meal in title order.
            if (!totals.failure) totals.failure = error.inMeal(titles[i]);
        }
    }
    return totals;
}

std::vector<BARRAYSERVER::Row> mealSummaryRows(const QStringList& titles, const MealTotals& totals,
                                               const QString& totalTitle) {
    std::vector<BARRAYSERVER::Row> rows;
    for (int i = 0; i < titles.size(); ++i) {
        const std::optional<NutrientVector>& meal = totals.meals.at(static_cast<std::size_t>(i));
        rows.push_back(meal ? nutrientSummaryRow(titles[i], *meal) : emptySummaryRow(titles[i]));
    }
    const std::optional<NutrientVector> day = totals.day();
    rows.push_back(day ? nutrientSummaryRow(totalTitle, *day) : emptySummaryRow(totalTitle));
    return rows;
}

}  // namespace vitaplena
