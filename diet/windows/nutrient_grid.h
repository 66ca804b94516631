#pragma once

#include "store/app_context.h"

namespace vitaplena {

class BARRAYSERVER;
class BBROWSER;

// Sets grid up over table, drawn in the record's history styles (the kit's
// fonts and colours, centred), whose 46 columns are a nutrient summary's (a
// history row or a summary row): caption height 57, the first two columns
// frozen, each column from the second on with the caption and width of the
// shared lists' entry of its place (the first one too when withFirst), and
// the energy shares (columns 3-8) shown as "999%".
void setUpNutrientGrid(BBROWSER& grid, BARRAYSERVER& table, const SharedLists& lists,
                       bool withFirst);

}  // namespace vitaplena
