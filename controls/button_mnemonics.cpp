/*
 * Makes a button's Alt letter press it inside the shortcut event itself. One event filter,
 * installed on the whole application, sees each Shortcut event. It picks the receiving button when
 * the key is that button's own unambiguous mnemonic, or asks the winner callback when the key is
 * ambiguous, then presses that button and consumes the event.
 */
#include "controls/button_mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShortcutEvent>
#include <utility>

namespace vitaplena {
namespace {

// The shortcut a button receives is its own mnemonic: the letter its caption
// underlines.
QAbstractButton* buttonOwning(QObject* receiver, const QKeySequence& key) {
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    // A non-button receiver, a key other than the button's own shortcut, or a disabled button
    // gives nullptr, leaving the event to Qt.
    if (button == nullptr || key != button->shortcut() || !button->isEnabled()) return nullptr;
    return button;
}

}  // namespace

void pressByMnemonic(QAbstractButton& button) {
    // Only checkable buttons that accept click focus take the focus, and they take it before the
    // click.
    if (button.isCheckable() && (button.focusPolicy() & Qt::ClickFocus) != 0)
        button.setFocus(Qt::ShortcutFocusReason);
    button.click();
}

ButtonMnemonicsActAtOnce::ButtonMnemonicsActAtOnce(QObject* parent, AmbiguousMnemonicWinner winner)
    : QObject(parent), winner_(std::move(winner)) {
    qApp->installEventFilter(this);
}

bool ButtonMnemonicsActAtOnce::eventFilter(QObject* watched, QEvent* event) {
    // Every other event, and any shortcut no button claims, passes on untouched; returning true
    // consumes the event so Qt does not act on it as well.
    if (event->type() != QEvent::Shortcut) return false;
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    QAbstractButton* button = nullptr;
    if (!shortcut->isAmbiguous())
        button = buttonOwning(watched, shortcut->key());
    else if (winner_)
        button = winner_(watched, shortcut->key());
    if (button == nullptr) return false;
    pressByMnemonic(*button);
    return true;
}

}  // namespace vitaplena
