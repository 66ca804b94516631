/*
 * Adds nutrient vectors slot by slot and builds the error for a food line whose household unit has
 * no weight. The error carries the line's unit, the food's own unit and the food name. inMeal
 * returns a copy that also names a meal. message() joins the fixed text() with whatever location
 * is known.
 */
#include "foods/nutrient_vector.h"

#include <utility>

namespace vitaplena {

NutrientVector& NutrientVector::operator+=(const NutrientVector& other) {
    for (size_t i = 0; i < values.size(); ++i)
        values[i] += other.values[i];
    return *this;
}

UnitWeightError::UnitWeightError(QString unit, QString ownUnit, QString food)
    : std::runtime_error("a household unit without a weight"),
      unit_(std::move(unit)),
      ownUnit_(std::move(ownUnit)),
      food_(std::move(food)) {}

UnitWeightError UnitWeightError::inMeal(QString meal) const {
    // A copy, so the error being placed keeps its own empty meal.
    UnitWeightError placed = *this;
    placed.meal_ = std::move(meal);
    return placed;
}

QString UnitWeightError::text() const {
    return QStringLiteral("No se puede determinar el peso con la unidad indicada ") +
           unit_.toUpper() + QStringLiteral(" Favor de substituírla por g, Kg, ml, litro o ") +
           ownUnit_.toLower();
}

QString UnitWeightError::message() const {
    QString where = food_.isEmpty() ? QString() : QStringLiteral("Alimento: ") + food_;
    // With no food known, the meal stands alone without parentheses; with neither food nor meal,
    // message() is text() alone.
    if (!meal_.isEmpty()) where += where.isEmpty() ? meal_ : QStringLiteral(" (") + meal_ + u')';
    return where.isEmpty() ? text() : text() + u'\n' + where;
}

}  // namespace vitaplena
