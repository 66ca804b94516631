#pragma once

#include "foods/windows/food_line_cells.h"

namespace vitaplena {

// The rule the food grids fill a line by: a chosen food takes its key, unit,
// grams per unit and edible fraction and is weighed with the line's quantity
// (one unit when the quantity is not above 0); an edited quantity or unit
// reweighs the line when the quantity is above 0 and leaves its net grams
// otherwise.
FoodLineRule netWeightRule();

}  // namespace vitaplena
