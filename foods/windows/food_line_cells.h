#pragma once

#include <QString>
#include <functional>

#include "store/app_context.h"

namespace vitaplena {

// The fields of one food line that its cells show and fill, whatever else
// the owner's line holds (a date, a recipe or menu number, a meal, a
// position).
struct FoodLineCells {
    double key = 0;             // "CveIng": the food's key; 0 for none
    double quantity = 0;        // "Cantidad", in unit
    QString unit;               // "Unidad": the unit the quantity is given in
    QString baseUnit;           // "Unidadb": the food's own household unit
    double unitWeight = 0;      // "PesoUnit": grams in one base unit
    double edibleFraction = 0;  // "PorComes"
    double netWeight = 0;       // "PesoNeto": net grams of the line
    QString name;               // "Platillo": the food's name as shown
};

// Which cell of a line the user accepted.
enum class FoodLineCell { Food, Quantity, Unit };

// The owner's rule that fills a line once a cell is accepted. line holds the
// accepted value already: for Food the name of food, the food chosen as its
// row in the foods tables holds it now; for Quantity the quantity read from the typed text (a text
// that is no number reads 0); for Unit the unit as typed. food is null
// except for Food. The rule writes the line's other fields and nothing else:
// the grid weighs a chosen food, a typed quantity or unit on a copy of the
// line first, to refuse one whose grams the line cannot hold.
using FoodLineRule =
    std::function<void(FoodLineCells& line, FoodLineCell accepted, const PickFood* food)>;

}  // namespace vitaplena
