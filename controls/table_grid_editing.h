#pragma once

#include <QStringList>
#include <vector>

#include "controls/browsers.h"

namespace vitaplena {

namespace ui {
class TableOrderModel;
}

// A column of a grid over a table whose editor is a drop-down combo box.
struct ComboColumn {
    // The model's column.
    int column = 0;
    QStringList items;
    // Listed as a sorted list shows them (case and accents aside).
    bool sorted = false;
};

// Makes grid edit model, an editable table model, as the kit's grids edit a
// table directly: the CreateEditor stage gives each combo column its combo
// box (the other columns keep the default editor); accept, when given, hears
// the Accept stage before the model writes the row; a write the model refuses
// (a value too wide, a record another holder keeps) is told in one box, once
// the editor is gone. Each accepted cell is written at once: there is no save
// step. The grid is given the model. REQUIRES: model outlives its use by grid.
void editTableInGrid(BBROWSER& grid, ui::TableOrderModel& model, std::vector<ComboColumn> combos,
                     BBROWSER::CellEditHandler accept = {});

}  // namespace vitaplena
