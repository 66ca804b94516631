#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace vitaplena::ui {

// Where no window manager hands the keyboard back, a window is active again
// only once the user clicks it: after a box or dialog closes, typed text
// still reaches the field with the focus, but no Alt letter or Ctrl key acts.
// Each box, dialog or window opened over another that closes makes the
// window that was active when it opened (or the one it stands over) active again (when it is still
// shown and nothing else took the keys meanwhile). Watches the whole application while it lives.
class OpenerActiveAgain : public QObject {
  public:
    explicit OpenerActiveAgain(QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void opened(QWidget* over);
    void closed(QWidget* over);

    QHash<QObject*, QPointer<QWidget>> openers_;
};

}  // namespace vitaplena::ui
