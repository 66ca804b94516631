#include "shell/child_button_mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcutEvent>

#include "controls/button_mnemonics.h"

namespace vitaplena {
namespace {

// The one shown, enabled button of window whose mnemonic is key; nullptr when
// none or several are.
QAbstractButton* soleButtonOf(QWidget& window, const QKeySequence& key) {
    QAbstractButton* found = nullptr;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->shortcut() != key || !button->isVisible() || !button->isEnabled()) continue;
        if (found != nullptr) return nullptr;
        found = button;
    }
    return found;
}

}  // namespace

ChildButtonMnemonics::ChildButtonMnemonics(QMdiArea& area, QObject* parent)
    : QObject(parent), area_(area) {
    qApp->installEventFilter(this);
}

bool ChildButtonMnemonics::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    // Only a shortcut of the main window: a message box over it keeps its own.
    const auto* receiver = qobject_cast<QWidget*>(watched);
    if (!shortcut->isAmbiguous() || receiver == nullptr || receiver->window() != area_.window())
        return false;
    QMdiSubWindow* frame = area_.activeSubWindow();
    if (frame == nullptr || frame->widget() == nullptr) return false;
    QAbstractButton* button = soleButtonOf(*frame->widget(), shortcut->key());
    if (button == nullptr) return false;
    pressByMnemonic(*button);
    return true;
}

}  // namespace vitaplena
