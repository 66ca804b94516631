#include "controls/button_mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShortcutEvent>

namespace vitaplena {

void pressByMnemonic(QAbstractButton& button) {
    if (button.isCheckable() && (button.focusPolicy() & Qt::ClickFocus) != 0)
        button.setFocus(Qt::ShortcutFocusReason);
    button.click();
}

ButtonMnemonicsActAtOnce::ButtonMnemonicsActAtOnce(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

// The shortcut a button receives is its own mnemonic: the letter its caption
// underlines.
bool ButtonMnemonicsActAtOnce::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    if (button == nullptr || shortcut->isAmbiguous() || shortcut->key() != button->shortcut() ||
        !button->isEnabled())
        return false;
    pressByMnemonic(*button);
    return true;
}

}  // namespace vitaplena
