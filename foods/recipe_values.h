#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "foods/nutrient_vector.h"

// What a recipe's save stores besides its lines: the master row's values per
// portion and the mirror row's per 100 g, as numbers named by their field.
namespace vitaplena {

// The vitamins and minerals cooking destroys, in percent: retinol 60, B1 80,
// B2 75, B6 40, B12 10, C 75, folic acid 75, pantothenic acid 50, niacin 75,
// calcium, iron, potassium, magnesium, sodium, phosphorus, selenium and zinc
// 3. Each slot becomes value x (100 - loss) / 100, not rounded; the others
// stay as they are.
void applyCookingLosses(NutrientVector& perPortion);

// The Spanish name of a slot (1-48) with its unit, as the user reads it in a
// message: "Energía (kcal)", "Vitamina C (mg)", "Equivalentes de cereal".
QString nutrientName(int slot);

// A number the save writes into a row: the field by name, the value and what
// the user calls it ("Energía (kcal) por porción", "Vitamina C (mg) por 100 g").
struct StoredNumber {
    std::string field;
    double value = 0;
    QString what;
};

// The master's numbers ("VpRecetasMast.Dbf"): Campo07 the portions, Campo23
// to Campo68 slots 1 to 46 per portion, Campo71 slot 48 (grams per portion).
std::vector<StoredNumber> masterNumbers(const NutrientVector& perPortion, uint32_t portions);

// The mirror's numbers ("Personal.DBF"), one portion as its household unit:
// Campo05 1, Campo07, Campo09 and Campo10 the grams per portion, Campo08 1,
// Campo11 to Campo44 slots 1 to 34 and Campo50 to Campo61 slots 35 to 46,
// each 100 x slot / grams per portion. REQUIRES: slot 48 above 0.
std::vector<StoredNumber> mirrorNumbers(const NutrientVector& perPortion);

}  // namespace vitaplena
