#pragma once

#include <QString>
#include <optional>

// The grams of one unit of a food line. The grids' net weight, the nutrient
// totals and the store order all weigh a line by this one rule, so the
// grams a line shows are the grams its nutrients and purchase count.
namespace vitaplena {

// Grams of one household unit: "cucharadita" 5, "cucharada" 15, "taza" 240,
// "copa" 150, "vaso" 300, each by exact, case-sensitive equality (callers
// pass lower-case units). Throws UnitWeightError (unit, ownUnit, no food) for
// any other unit; ownUnit serves only the message.
double PESOTEORICO(const QString& unit, const QString& ownUnit);

// Grams of one unit of a line of a food whose own unit is ownUnit, weighing
// unitWeight grams. Units compare lower-cased, with blanks at both ends
// removed, as whole names; the first rule that holds: "g" or "ml" 1; "kg" or
// "litro" 1000; the own unit (an empty unit equals an empty own unit)
// unitWeight; unit and own unit both spoons, cups or glasses: unitWeight
// converted by their sizes (1 vaso = 1.25 tazas = 20 cucharadas = 60
// cucharaditas); a unit PESOTEORICO knows, its weight; otherwise nullopt.
std::optional<double> unitGrams(const QString& unit, const QString& ownUnit, double unitWeight);

}  // namespace vitaplena
