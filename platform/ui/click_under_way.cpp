#include "platform/ui/click_under_way.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <utility>

#include "platform/ui/after_event.h"

namespace vitaplena::ui {

void onceClickIsOver(QObject* context, std::function<void()> then) {
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return then();
    // Waits for the release that leaves no mouse button held.
    afterEvent(
        qApp, context,
        [](const QEvent* event) {
            return event->type() == QEvent::MouseButtonRelease &&
                   QGuiApplication::mouseButtons() == Qt::NoButton;
        },
        std::move(then));
}

}  // namespace vitaplena::ui
