#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foods/meal_times.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// A row of the meal times as a menu window reads it.
struct StoredMeal {
    std::string name;
    double diners = 0;
    double number = 0;
    bool operator==(const StoredMeal&) const = default;
};

inline void PrintTo(const StoredMeal& meal, std::ostream* out) {
    *out << "{\"" << meal.name << "\", " << meal.diners << ", " << meal.number << "}";
}

// The meal times of dir in record order, read afresh after the writer is done.
inline std::vector<StoredMeal> storedMeals(const std::string& dir) {
    auto table = xbase::Table::open(xbase::resolvePath(dir, kMealTimesFile));
    std::vector<StoredMeal> meals;
    for (table->goTop(); !table->eof(); table->skip())
        meals.push_back(
            {table->getText("Comida"), table->getNumber("Comensales"), table->getNumber("Numero")});
    return meals;
}

// A meal appended to meals (as openMealTimes gives it) and committed.
inline void addMeal(xbase::Table& meals, const std::string& name, double diners) {
    appendMeal(meals);
    meals.putString("Comida", name);
    meals.putNumber("Comensales", diners);
    meals.commit();
}

}  // namespace vitaplena::testing
