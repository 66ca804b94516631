#pragma once

#include <QTableView>

namespace vitaplena {

// The grid of the grid kit, as far as the program's grid classes stand on
// it: a table view whose every gain and loss of focus goes through
// FOCUSCHANGE, the kit's focus handling, which the owner hears as
// focusChange.
class BBROWSER : public QTableView {
    Q_OBJECT
  public:
    using QTableView::QTableView;

    // The view's own focus handling (the current cell drawn active or
    // inactive), then focusChange.
    virtual void FOCUSCHANGE(QFocusEvent* event);

  signals:
    // The grid gained (true) or lost the focus.
    void focusChange(bool gained);

  protected:
    void focusInEvent(QFocusEvent* event) override { FOCUSCHANGE(event); }
    void focusOutEvent(QFocusEvent* event) override { FOCUSCHANGE(event); }
};

// The grid of the menu, recall, menu-report and recommendation pages. Its
// focus changes, gained or lost, reach the kit's handling unchanged and once;
// it adds nothing of its own.
class BBROWSERPME : public BBROWSER {
    Q_OBJECT
  public:
    using BBROWSER::BBROWSER;
};

// The recipe list's grid: the kit's grid under the program's own name.
class BMYBROWSER : public BBROWSER {
    Q_OBJECT
  public:
    using BBROWSER::BBROWSER;
};

}  // namespace vitaplena
