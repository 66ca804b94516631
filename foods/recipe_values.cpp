/*
 * Turns a recipe's nutrient vector per portion into the named field values a save writes.
 * masterNumbers gives the values for the recipe master, per portion, and mirrorNumbers gives those
 * for the personal-foods mirror, rescaled per 100 g. Both build field names through campo and
 * label each value through nutrientName, whose labels are what the user reads when a value does
 * not fit. applyCookingLosses changes the vector in place, so it must run before either list is
 * taken for its losses to reach the rows.
 */
#include "foods/recipe_values.h"

#include <array>
#include <utility>

namespace vitaplena {
namespace {

// Worked: slot 1 lands in Campo23 and slot 46 in Campo68, between Campo07 (portions) and Campo71
// (weight).
constexpr int kFirstMasterNutrientField = 22;  // slot s is Campo(s + 22)
constexpr int kLastNutrientSlot = 46;
// Food slots 1-34 sit in one block of the foods layout and 35-46 in another, and foodPosition uses
// this bound to choose the offset.
constexpr int kLastFoodNutrientSlot = 34;

// Zero-pads below 10 so the names match the tables' two-digit fields: campo(7) is "Campo07" and
// campo(71) is "Campo71".
std::string campo(int position) {
    std::string name = "Campo";
    if (position < 10) name += '0';
    return name + std::to_string(position);
}

// The foods layout's position of slots 1-46.
int foodPosition(int slot) {
    // Worked: slot 1 gives 11, slot 34 gives 44, slot 35 gives 50 and slot 46 gives 61, so Campo45
    // to Campo49 are never produced.
    return slot <= kLastFoodNutrientSlot ? slot + 10 : slot + 15;
}

QString portionWeight() {
    return QStringLiteral("Peso por porción (g)");
}

}  // namespace

void applyCookingLosses(NutrientVector& perPortion) {
    static constexpr std::pair<int, double> kLosses[] = {
        {13, 60}, {15, 80}, {16, 75}, {17, 40}, {18, 10}, {19, 75}, {20, 75}, {21, 50}, {22, 75},
        {24, 3},  {26, 3},  {27, 3},  {28, 3},  {30, 3},  {31, 3},  {32, 3},  {33, 3}};
    // Example: slot 19 at 8 with loss 75 becomes 8 × 25 / 100 = 2. Slots not listed are left
    // untouched, and calling this twice applies the losses twice.
    for (const auto& [slot, loss] : kLosses)
        perPortion.slot(slot) = perPortion.slot(slot) * (100 - loss) / 100;
}

QString nutrientName(int slot) {
    static const std::array<const char*, kNutrientSlots> kNames = {
        "Energía (kcal)",
        "Humedad (g)",
        "Proteínas (g)",
        "Lípidos totales (g)",
        "Ácidos grasos saturados (g)",
        "Ácidos grasos monoinsaturados (g)",
        "Ácidos grasos poliinsaturados (g)",
        "Colesterol (mg)",
        "Hidratos de carbono (g)",
        "Azúcares (g)",
        "Fibra (g)",
        "Almidón (g)",
        "Vitamina A, retinol (mcg)",
        "Vitamina A (UI)",
        "Vitamina B1 (mg)",
        "Vitamina B2 (mg)",
        "Vitamina B6 (mg)",
        "Vitamina B12 (mcg)",
        "Vitamina C (mg)",
        "Ácido fólico (mcg)",
        "Ácido pantoténico (mg)",
        "Niacina (mg)",
        "Vitamina E (mg)",
        "Calcio (mg)",
        "Cobre (mg)",
        "Hierro (mg)",
        "Potasio (mg)",
        "Magnesio (mg)",
        "Manganeso (mg)",
        "Sodio (mg)",
        "Fósforo (mg)",
        "Selenio (mcg)",
        "Zinc (mg)",
        "Etanol (g)",
        "Equivalentes de azúcares",
        "Equivalentes de azúcares con grasa",
        "Equivalentes de carne",
        "Equivalentes de cereal",
        "Equivalentes de etanol",
        "Equivalentes de frutas",
        "Equivalentes de grasas",
        "Equivalentes de grasas con proteína",
        "Equivalentes de leche",
        "Equivalentes de leche con azúcar",
        "Equivalentes de leguminosas",
        "Equivalentes de verduras",
        "Líquidos (ml)",
        "Peso (g)",
    };
    // at() throws std::out_of_range for slot 0 or a slot past the table rather than reading
    // outside it.
    return QString::fromUtf8(kNames.at(static_cast<size_t>(slot - 1)));
}

std::vector<StoredNumber> masterNumbers(const NutrientVector& perPortion, uint32_t portions) {
    std::vector<StoredNumber> numbers;
    // Result order is Campo07, then Campo23 to Campo68, then Campo71, which makes 48 numbers in
    // all.
    numbers.push_back({campo(7), double(portions), QStringLiteral("Porciones")});
    for (int slot = 1; slot <= kLastNutrientSlot; ++slot)
        numbers.push_back({campo(slot + kFirstMasterNutrientField), perPortion.slot(slot),
                           nutrientName(slot) + QStringLiteral(" por porción")});
    numbers.push_back({campo(71), perPortion.slot(kNetWeightSlot), portionWeight()});
    return numbers;
}

std::vector<StoredNumber> mirrorNumbers(const NutrientVector& perPortion) {
    const double grams = perPortion.slot(kNetWeightSlot);
    const QString weight = portionWeight();
    std::vector<StoredNumber> numbers = {{campo(5), 1, QStringLiteral("Cantidad")},
                                         {campo(7), grams, weight},
                                         {campo(8), 1, QStringLiteral("Fracción comestible")},
                                         {campo(9), grams, weight},
                                         {campo(10), grams, weight}};
    // Each slot is per portion, so dividing by one portion's grams and multiplying by 100 gives
    // per 100 g: 500 kcal in a 250 g portion stores 200 in Campo11.
    for (int slot = 1; slot <= kLastNutrientSlot; ++slot)
        numbers.push_back({campo(foodPosition(slot)), 100 * perPortion.slot(slot) / grams,
                           nutrientName(slot) + QStringLiteral(" por 100 g")});
    return numbers;
}

}  // namespace vitaplena
