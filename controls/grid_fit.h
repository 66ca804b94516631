#pragma once

#include <QSize>

class QTableView;

namespace vitaplena {

// The outer size at which grid shows every shown column whole, at the width
// it has now, and rows rows at the grid's row height under its caption row,
// with nothing to scroll: its frame and row captions included, and the
// width of a vertical scroll bar when the table has more rows than that.
QSize gridSizeShowing(const QTableView& grid, int rows);

}  // namespace vitaplena
