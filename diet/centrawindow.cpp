#include "diet/centrawindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/report/rpprintmsgdlg.h"

namespace vitaplena {

QPoint printDialogOrigin(QSize window, QSize area) {
    const int w2 = window.width() / 2;
    const int h2 = window.height() / 2;
    const int cx = area.width() / 2;
    const int cy = area.height() / 2;
    return {cx - w2, std::max(cy - h2 - 50, 0)};
}

void CENTRAWINDOW(QWidget* window) {
    const QWidget* owner = window->parentWidget();
    const QSize size = window->size();
    if (!owner) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen->geometry();
        const QPoint origin = printDialogOrigin(size, area.size());
        // Qt counts from the top-left corner, y growing downwards.
        window->move(area.left() + origin.x(),
                     area.top() + area.height() - origin.y() - size.height());
        return;
    }
    const QPoint origin = printDialogOrigin(size, owner->size());
    const QPoint topLeft(origin.x(), owner->height() - origin.y() - size.height());
    window->move(window->isWindow() ? owner->mapToGlobal(topLeft) : topLeft);
}

void installPrintDialogCentring() {
    report::RPPRINTMSGDLG::setPlacement(&CENTRAWINDOW);
}

}  // namespace vitaplena
