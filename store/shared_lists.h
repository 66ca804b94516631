#pragma once

#include "store/app_context.h"

namespace xbase {
class Table;
}

namespace vitaplena {

// The food of the row a foods table (either layout) stands on, as a
// pick-list row holds it: the name with its trailing blanks.
PickFood pickFoodAt(const xbase::Table& table);

// Rebuilds the food pick-list and its names from the foods table (in name
// order) and then Personal.DBF (in record order), through tables of its own so
// the shared servers keep their positions; sets the household units and the
// food groups with their equivalent rules. Deleted foods are left out while
// deleted records are hidden. A foods table among leftOut (file names, letter
// case aside) is not opened: its foods are not listed.
void FILLINGREDS(AppContext& context, const std::vector<std::string>& leftOut = {});

// The nutrient grid captions and column widths.
void DEFENCABEZADOS(SharedLists& lists);

// The serial port, speed and parity choices, as the general-data window
// offers them.
void INICIACOMM(SharedLists& lists);

}  // namespace vitaplena
