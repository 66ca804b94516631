#include "shell/child_button_mnemonics.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>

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

AmbiguousMnemonicWinner childButtonMnemonics(QMdiArea& area) {
    return [&area](QObject* receiver, const QKeySequence& key) -> QAbstractButton* {
        // Only a shortcut of the main window: a message box over it keeps its own.
        const auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget == nullptr || widget->window() != area.window()) return nullptr;
        QMdiSubWindow* frame = area.activeSubWindow();
        if (frame == nullptr || frame->widget() == nullptr) return nullptr;
        return soleButtonOf(*frame->widget(), key);
    };
}

}  // namespace vitaplena
