#pragma once

#include <QString>
#include <optional>

#include "controls/barrayserver.h"
#include "store/app_context.h"

// The net grams of a food line as the food grids fill it while the user
// edits (the rows of foodline.h).
namespace vitaplena {

// True for a unit that occurs in "cucharada|cucharadita|taza|vaso" (a
// substring test on the unit as given; an empty unit is none).
bool isHouseholdMeasure(const QString& unit);

// The net grams of quantity in unit, for a food whose own unit is baseUnit,
// with unitWeight grams per own unit and edibleFraction, rounded to 3
// decimals: units compare trimmed of trailing blanks and lower-cased; the
// first rule that holds: unit equal to baseUnit q x p x f; "g" or "ml"
// q x f; "kg" or "litro" q x 1000 x f; both household measures q x p x f
// converted from baseUnit to unit (1 taza = 16 cucharadas = 48 cucharaditas,
// 1 cucharada = 3 cucharaditas, 1 vaso = 1.25 tazas; a spoon against a vaso
// takes the taza's factor; vaso against a spoon has no rule: 0); otherwise 0.
// nullopt when quantity is not above 0: the line keeps its net grams.
std::optional<double> netWeight(double quantity, const QString& unit, const QString& baseUnit,
                                double unitWeight, double edibleFraction);

// A food chosen on a line: CveIng its key, Unidad and Unidadb its unit,
// PesoUnit its grams per unit, PorComes its edible fraction and PesoNeto
// quantity x PesoUnit x PorComes rounded to 3 decimals, with the line's
// Cantidad as quantity when it is above 0, else 1 (one unit). The name
// (Platillo) is the grid's to write. REQUIRES: the row holds positions 4-10.
void chooseFood(BARRAYSERVER::Row& row, const PickFood& food);

// The line's quantity or unit edited: quantity and unit are the edited
// values (the row's own for the other one). When quantity is above 0 the
// row's Cantidad and Unidad are left to the grid, and PesoNeto becomes
// netWeight of them against the row's Unidadb, PesoUnit and PorComes;
// returns false, changing nothing, when it is not. REQUIRES: as chooseFood.
bool reweigh(BARRAYSERVER::Row& row, double quantity, const QString& unit);

}  // namespace vitaplena
