#pragma once

#include "controls/barrayserver.h"
#include "store/app_context.h"

namespace xbase {
class Table;
}

// A stored food line as a menu, a recipe or a recall opens it: weighed
// again by its food as its row in the foods tables holds it now (FoodRows),
// so the grams it shows and prints are the grams its totals count. The stored grams tell whether
// opening changed the line, which leaves the item to be saved again.
namespace vitaplena {

// The decimals of the net grams ("PesoNeto") of a table of stored lines.
// REQUIRES: the table has that field.
int netWeightDecimals(const xbase::Table& lines);

// The row of a stored line (positions 4-10 of food_line.h) weighed with its
// food (weighWithFood). True when its net grams differ from the stored
// ones, both read at decimals, the stored field's.
bool reweighStoredLine(BARRAYSERVER::Row& row, const PickFood& food, int decimals);

}  // namespace vitaplena
