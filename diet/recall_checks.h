#pragma once

#include <array>
#include <vector>

#include "controls/barrayserver.h"
#include "diet/recall_summary.h"
#include "foods/nutrient_vector.h"

namespace xbase {
class Table;
}

// The refusals of a recall's save, made before anything is written: each
// throws RecordError with a Spanish message that says what to correct.
namespace vitaplena {

// The most energy one meal may hold, in kcal; exactly this much is stored.
inline constexpr double kMealEnergyLimit = 10000;

// The first meal above kMealEnergyLimit, all five being checked before
// anything is written: "La energía calculada en el Recordatorio " + day +
// " en " + the meal's name + " excede de 10,000 Kcal. Corríjalo".
void refuseEnergyExcess(int day, const std::array<NutrientVector, kRecallMeals>& meals);

// A meal's value, or the day's total (their sum), wider than its field of
// recordatorio ("Recordatorio.DBF"), naming the meal and the nutrient.
void refuseWideTotals(const xbase::Table& recordatorio,
                      const std::array<NutrientVector, kRecallMeals>& meals);

// A line to be stored (a key and a quantity) whose value is wider than its
// field of detail ("RecordatDet.DBF"), naming the meal, the line and the food.
void refuseWideLines(const xbase::Table& detail,
                     const std::array<std::vector<BARRAYSERVER::Row>, kRecallMeals>& meals);

// Whether a meal's row is stored: it has a food key and a quantity.
bool storedLine(const BARRAYSERVER::Row& row);

}  // namespace vitaplena
