/*
 * Lays a second table view over a grid's left edge to show the grid's leading columns. It shares
 * the grid's table and selection model, draws through whichever delegate the grid has, and ties
 * its vertical scroll bar both ways to the grid's. follow copies the grid's look and column layout
 * and is run again to keep up with the grid. takeTable wraps each table's reset so that the shared
 * current cell and selection survive it.
 */
#include "controls/frozen_columns_view.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "controls/browsers.h"

namespace vitaplena {
namespace {

// Draws each cell as the grid's own delegate does, whichever the grid has now.
class GridDrawnCells : public QStyledItemDelegate {
  public:
    // The grid's delegate is looked up at each paint and size query, so a delegate the grid is
    // given later is used without being set here.
    GridDrawnCells(BBROWSER& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        grid_.itemDelegateForIndex(index)->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return grid_.itemDelegateForIndex(index)->sizeHint(option, index);
    }

  private:
    BBROWSER& grid_;
};

}  // namespace

FrozenColumnsView::FrozenColumnsView(BBROWSER& grid) : QTableView(&grid), grid_(grid) {
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(new GridDrawnCells(grid, this));
    // Each bar sets the other; the echo stops because setValue with the value a bar already has
    // emits nothing.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, grid.verticalScrollBar(),
            &QScrollBar::setValue);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
}

void FrozenColumnsView::follow(int count) {
    // Tables change only through takeTable, which keeps the reset connections on the current
    // table; with no table there is nothing to follow.
    if (model() != grid_.model()) takeTable(grid_.model());
    if (model() == nullptr) return;
    if (selectionModel() != grid_.selectionModel()) setSelectionModel(grid_.selectionModel());
    setFrameShape(QFrame::NoFrame);
    setShowGrid(grid_.showGrid());
    setGridStyle(grid_.gridStyle());
    setFont(grid_.font());
    setPalette(grid_.palette());
    setSelectionBehavior(grid_.selectionBehavior());
    setSelectionMode(grid_.selectionMode());
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(grid_.verticalHeader()->defaultSectionSize());

    const QHeaderView& own = *grid_.horizontalHeader();
    QHeaderView& header = *horizontalHeader();
    header.setFont(own.font());
    header.setPalette(own.palette());
    header.setDefaultAlignment(own.defaultAlignment());
    header.setFixedHeight(own.height());
    header.setVisible(own.isVisible());
    int shown = 0;
    // Walks the grid's columns in visual order, matching order and width; hidden grid columns stay
    // hidden and do not count toward count. With columns 0, 1, 2 shown as 2, 0, 1, column 0 hidden
    // and count 1, only column 2 shows.
    for (int visual = 0; visual < own.count(); ++visual) {
        const int column = own.logicalIndex(visual);
        header.moveSection(header.visualIndex(column), visual);
        const bool hidden = grid_.isColumnHidden(column);
        setColumnHidden(column, hidden || shown >= count);
        setColumnWidth(column, grid_.columnWidth(column));
        if (!hidden) ++shown;
    }
    verticalScrollBar()->setValue(grid_.verticalScrollBar()->value());
}

// This view and its headers clear the selection they share with the grid
// when the table is reset, after the grid's owner may have chosen a row of
// the new table: what stands before them is put back after them.
void FrozenColumnsView::takeTable(QAbstractItemModel* table) {
    disconnect(keep_);
    disconnect(restore_);
    if (table != nullptr)
        keep_ =
            connect(table, &QAbstractItemModel::modelReset, this, &FrozenColumnsView::keepChoice);
    setModel(table);
    if (table != nullptr)
        restore_ = connect(table, &QAbstractItemModel::modelReset, this,
                           &FrozenColumnsView::restoreChoice);
}

void FrozenColumnsView::keepChoice() {
    const QItemSelectionModel* shared = grid_.selectionModel();
    current_ = shared->currentIndex();
    chosen_ = shared->selection();
}

void FrozenColumnsView::restoreChoice() {
    QItemSelectionModel* shared = grid_.selectionModel();
    // The clearing went unannounced; so does the putting back.
    const QSignalBlocker quiet(shared);
    // NoUpdate makes the index current without touching the selection, which the next step adds
    // back.
    if (current_.isValid()) shared->setCurrentIndex(current_, QItemSelectionModel::NoUpdate);
    shared->select(chosen_, QItemSelectionModel::Select);
    current_ = QPersistentModelIndex();
    chosen_.clear();
}

}  // namespace vitaplena
