#include "controls/whole_row_picker.h"

#include <QHeaderView>

namespace vitaplena {

void pickWholeRows(QTableView& grid) {
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.verticalHeader()->hide();
}

}  // namespace vitaplena
