#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QTableView;

namespace vitaplena {

// The outer size at which grid shows every shown column whole, at the width
// it has now, and rows rows at the grid's row height under its caption row,
// with nothing to scroll: its frame and row captions included, and the
// width of a vertical scroll bar when the table has more rows than that.
QSize gridSizeShowing(const QTableView& grid, int rows);

// The width at which a column of grid shows text whole in a cell: the text
// in the grid's font, the margins the grid's style leaves around a cell's
// text and the grid line the cell gives up.
int cellWidthShowing(const QTableView& grid, const QString& text);

// cellWidthShowing of the widest of texts in the grid's font; 0 for none.
int widestCellWidth(const QTableView& grid, const QStringList& texts);

// The width grid's columns can take side by side with nothing to scroll
// sideways, at the grid's size now: its inside less its frame and row
// captions, and less a vertical scroll bar when its rows do not all fit.
int columnsRoom(const QTableView& grid);

}  // namespace vitaplena
