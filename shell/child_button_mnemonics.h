#pragma once

#include <QObject>

class QMdiArea;

namespace vitaplena {

// A push button's Alt mnemonic in the active child window wins over the same
// letter in the main window's menu bar ("N&uevo" against "Ay&uda"): Qt sees
// the two as one ambiguous shortcut and would only move the focus between
// them. A letter two buttons of the window share stays ambiguous, as it is
// within any dialog.
class ChildButtonMnemonics : public QObject {
  public:
    // Watches the application's shortcuts for as long as it lives.
    ChildButtonMnemonics(QMdiArea& area, QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMdiArea& area_;
};

}  // namespace vitaplena
