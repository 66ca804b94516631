#pragma once

#include <QItemSelection>
#include <QPersistentModelIndex>
#include <QTableView>

namespace vitaplena {

class BBROWSER;

// The frozen leading columns of a grid: a view laid over the grid's left edge
// that shows those columns of the grid's table, on the grid's selection,
// drawn by the grid's delegate, and scrolls up and down with the grid but
// never sideways. It takes no focus: a click on it makes the cell current
// in the grid.
class FrozenColumnsView : public QTableView {
    Q_OBJECT
  public:
    explicit FrozenColumnsView(BBROWSER& grid);

    // Takes the grid's table, selection, captions' look and the shown
    // columns: the first count of the grid's shown columns, at their widths
    // and in their order.
    void follow(int count);

  private:
    void takeTable(QAbstractItemModel* table);
    void keepChoice();
    void restoreChoice();

    BBROWSER& grid_;
    QMetaObject::Connection keep_;
    QMetaObject::Connection restore_;
    QPersistentModelIndex current_;
    QItemSelection chosen_;
};

}  // namespace vitaplena
