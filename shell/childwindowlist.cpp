#include "shell/childwindowlist.h"

#include <QMdiSubWindow>

namespace vitaplena {

void ChildWindowList::ADDCHILDWINDOW(QWidget* window) {
    windows_.append(window);
}

void ChildWindowList::DELETECHILDWINDOW(QWidget* window) {
    const qsizetype index = windows_.indexOf(window);
    if (index >= 0) windows_.removeAt(index);
}

QList<QWidget*> ChildWindowList::GETCHILDWINDOWS() const {
    QList<QWidget*> alive;
    for (const QPointer<QWidget>& window : windows_) {
        if (window) alive.append(window);
    }
    return alive;
}

bool ChildWindowList::CLOSEALLCHILDREN() {
    for (QWidget* window : GETCHILDWINDOWS()) {
        if (closeChildWindow(window)) DELETECHILDWINDOW(window);
    }
    return GETCHILDWINDOWS().isEmpty();
}

QWidget* frameOf(QWidget* window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return frame != nullptr ? frame : window;
}

bool closeChildWindow(QWidget* window) {
    return frameOf(window)->close();
}

}  // namespace vitaplena
