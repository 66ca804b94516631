#include "platform/ui/opener_activation.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vitaplena::ui {
namespace {

// A box or dialog, or a window of its own opened over another (the first
// start's general data); never a menu, tooltip or splash.
bool opensOverAnother(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (widget == nullptr || !widget->isWindow()) return false;
    if (widget->isModal()) return true;
    const Qt::WindowType type = widget->windowType();
    return widget->parentWidget() != nullptr && (type == Qt::Window || type == Qt::Dialog);
}

}  // namespace

OpenerActiveAgain::OpenerActiveAgain(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

bool OpenerActiveAgain::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
        opensOverAnother(watched)) {
        auto* over = static_cast<QWidget*>(watched);
        event->type() == QEvent::Show ? opened(over) : closed(over);
    }
    return QObject::eventFilter(watched, event);
}

// Told before the window is on the screen: the opener is still the active
// one, or, when none is, the window it stands over.
void OpenerActiveAgain::opened(QWidget* over) {
    QWidget* opener = QApplication::activeWindow();
    // A box the start shows before any window had the keyboard takes it, or
    // Enter and its letters would answer it only after a click.
    if (opener == nullptr) over->activateWindow();
    if (opener == nullptr && over->parentWidget() != nullptr)
        opener = over->parentWidget()->window();
    if (opener == over) return;
    // Keyed by address only: a window shown again, or another at its address,
    // replaces the entry before it can hide.
    openers_.insert(over, opener);
}

// After the closing's own focus changes: a box that follows at once, or a
// window the answer opened, keeps the keys.
void OpenerActiveAgain::closed(QWidget* over) {
    const QPointer<QWidget> opener = openers_.take(over);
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
