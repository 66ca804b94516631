#pragma once

#include <QTableView>

namespace vitaplena {

// The grid of the menu, recall and recommendation pages: a grid whose focus
// changes reach the grid's own handling and nothing else.
class BBROWSERPME : public QTableView {
    Q_OBJECT
  public:
    using QTableView::QTableView;

  protected:
    void focusInEvent(QFocusEvent* event) override { QTableView::focusInEvent(event); }
    void focusOutEvent(QFocusEvent* event) override { QTableView::focusOutEvent(event); }
};

// The recipe list's grid: a plain grid under the program's own class name.
class BMYBROWSER : public QTableView {
    Q_OBJECT
  public:
    using QTableView::QTableView;
};

}  // namespace vitaplena
