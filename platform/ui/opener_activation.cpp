#include "platform/ui/opener_activation.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vitaplena::ui {
namespace {

bool isModalWindow(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget != nullptr && widget->isWindow() && widget->isModal();
}

}  // namespace

OpenerActiveAgain::OpenerActiveAgain(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

bool OpenerActiveAgain::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
        isModalWindow(watched)) {
        auto* modal = static_cast<QWidget*>(watched);
        event->type() == QEvent::Show ? opened(modal) : closed(modal);
    }
    return QObject::eventFilter(watched, event);
}

// Told before the window is on the screen: the opener is still the active
// one, or, when none is, the window the modal one stands over.
void OpenerActiveAgain::opened(QWidget* modal) {
    QWidget* opener = QApplication::activeWindow();
    if (opener == nullptr && modal->parentWidget() != nullptr)
        opener = modal->parentWidget()->window();
    if (opener == modal) return;
    // Keyed by address only: a window shown again, or another at its address,
    // replaces the entry before it can hide.
    openers_.insert(modal, opener);
}

// After the closing's own focus changes: a box that follows at once, or a
// window the answer opened, keeps the keys.
void OpenerActiveAgain::closed(QWidget* modal) {
    const QPointer<QWidget> opener = openers_.take(modal);
    if (!opener) return;
    QTimer::singleShot(0, opener.data(), [opener] {
        QWidget* active = QApplication::activeWindow();
        if (!opener || !opener->isVisible() || (active != nullptr && active->isVisible())) return;
        const QWidget* modalNow = QApplication::activeModalWidget();
        if (modalNow != nullptr && modalNow != opener) return;
        opener->activateWindow();
    });
}

}  // namespace vitaplena::ui
