#pragma once

#include <QString>
#include <optional>

#include "controls/barrayserver.h"
#include "store/app_context.h"

// The net grams of a food line as the food grids fill it while the user
// edits (the rows of foodline.h).
namespace vitaplena {

// The net grams of quantity in unit, for a food whose own unit is baseUnit,
// with unitWeight grams per own unit and edibleFraction: quantity x
// unitGrams x edibleFraction rounded to 3 decimals, 0 for a unit that weighs
// nothing. nullopt when quantity is not above 0: the line keeps its net grams.
std::optional<double> netWeight(double quantity, const QString& unit, const QString& baseUnit,
                                double unitWeight, double edibleFraction);

// A food chosen on a line: CveIng its key, Unidad and Unidadb its unit,
// PesoUnit its grams per unit, PorComes its edible fraction and PesoNeto
// quantity x PesoUnit x PorComes rounded to 3 decimals, with the line's
// Cantidad as quantity when it is above 0, else 1 (one unit). The name
// (Platillo) is the grid's to write. REQUIRES: the row holds positions 4-10.
void chooseFood(BARRAYSERVER::Row& row, const PickFood& food);

// A stored line opened with its food as its row holds it now:
// Unidadb, PesoUnit and PorComes become the food's, as chooseFood fills them;
// Cantidad and Unidad stay as stored; PesoNeto is reweighed from them as
// reweigh does (0 for a unit without a weight). The key and the name are the
// caller's. REQUIRES: as chooseFood.
void weighWithFood(BARRAYSERVER::Row& row, const PickFood& food);

// The line's quantity or unit edited: quantity and unit are the edited
// values (the row's own for the other one). When quantity is above 0 the
// row's Cantidad and Unidad are left to the grid, and PesoNeto becomes
// netWeight of them against the row's Unidadb, PesoUnit and PorComes;
// returns false, changing nothing, when it is not. REQUIRES: as chooseFood.
bool reweigh(BARRAYSERVER::Row& row, double quantity, const QString& unit);

}  // namespace vitaplena
