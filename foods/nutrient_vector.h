#pragma once

#include <QString>
#include <array>
#include <stdexcept>

// The nutrient values of a list of foods, 1-based slots as the tables number
// them: 1-34 the nutrients of the foods table's fields 11-44 (1 energy kcal,
// 2 moisture, 3 protein, 4 total lipids, 5-7 saturated, mono- and
// polyunsaturated fatty acids, 8 cholesterol, 9 carbohydrate, 10 sugar,
// 11 fibre, 12 starch, 13 vitamin A retinol, 14 vitamin A IU, 15-23 vitamins
// B1, B2, B6, B12, C, folic acid, pantothenic acid, niacin, E, 24 calcium,
// 25 copper, 26 iron, 27 potassium, 28 magnesium, 29 manganese, 30 sodium,
// 31 phosphorus, 32 selenium, 33 zinc, 34 ethanol); 35-46 the food-group
// equivalents of fields 50-61 (EAZUCARES, EAZGRASA, ECARNE, ECEREAL,
// EETANOL, EFRUTAS, EGRASAS, EGR_PROT, ELECHE, ELECHEAZ, ELEGUM,
// EVERDURAS); 47 liquids ml; 48 net grams; CALCULADATOS1 adds 49, always 0.
namespace vitaplena {

inline constexpr int kNutrientSlots = 48;
inline constexpr int kMenuNutrientSlots = 49;
inline constexpr int kLiquidsSlot = 47;
inline constexpr int kNetWeightSlot = 48;

// Slot n is values[n - 1]; a 48-slot vector leaves slot 49 at 0.
struct NutrientVector {
    std::array<double, kMenuNutrientSlots> values{};

    double slot(int n) const { return values.at(static_cast<size_t>(n - 1)); }
    double& slot(int n) { return values.at(static_cast<size_t>(n - 1)); }
    // Slot by slot.
    NutrientVector& operator+=(const NutrientVector& other);
    bool operator==(const NutrientVector&) const = default;
};

// A line whose household unit has no weight: neither g, ml, Kg, litro, the
// food's own unit nor a spoon, cup, glass or copa. Nothing was computed.
class UnitWeightError : public std::runtime_error {
  public:
    // unit and ownUnit as the line holds them (any case); food: the food's
    // name, empty when not known.
    UnitWeightError(QString unit, QString ownUnit, QString food = {});

    const QString& unit() const { return unit_; }
    const QString& ownUnit() const { return ownUnit_; }
    const QString& food() const { return food_; }
    const QString& meal() const { return meal_; }
    // The same failure, placed in a meal (a recall's or a menu's).
    UnitWeightError inMeal(QString meal) const;

    // "No se puede determinar el peso con la unidad indicada " + the unit in
    // upper case + " Favor de substituírla por g, Kg, ml, litro o " + the
    // food's own unit in lower case.
    QString text() const;
    // text(), then on a second line the food, and the meal when known:
    // "Alimento: Arroz (Comida)".
    QString message() const;

  private:
    QString unit_;
    QString ownUnit_;
    QString food_;
    QString meal_;
};

}  // namespace vitaplena
