#include "platform/ui/field_focus.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>
#include <functional>
#include <utility>

#include "platform/ui/after_event.h"

namespace vitaplena::ui {
namespace {

bool takesTabFocus(const QWidget* control, const QWidget* within) {
    return within->isAncestorOf(control) && control->isVisible() && control->isEnabled() &&
           (control->focusPolicy() & Qt::TabFocus) != 0;
}

// A push button or a tab bar takes the focus, but nothing typed in it stays.
bool typesNothing(const QWidget* control) {
    return qobject_cast<const QPushButton*>(control) != nullptr ||
           qobject_cast<const QTabBar*>(control) != nullptr;
}

// A field that starts anew holds its preset whole, for what is typed to take
// its place, as Tab leaves a line edit. An edit that places a caret of its
// own on the focus (the calculator edits do) would put the keys before the
// preset: "5" typed over 15 would read 515. A masked edit keeps its caret on
// its first blank.
void selectWhatIsTypedOver(QWidget* field) {
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (edit != nullptr && edit->inputMask().isEmpty() && !edit->hasSelectedText())
        edit->selectAll();
}

}  // namespace

void focusFirstFieldOnceActive(QWidget* within) {
    if (within->window()->isActiveWindow()) {
        focusFirstField(within);
        return;
    }
    QWidget* window = within->window();
    afterEvent(
        window, within, [](const QEvent* event) { return event->type() == QEvent::WindowActivate; },
        [within] { focusFirstField(within); });
    window->activateWindow();
}

bool focusFirstField(QWidget* within) {
    if (!within->isVisible()) return false;
    // A box the button's work showed may have left no window active, where
    // no window manager hands the keyboard back.
    within->window()->activateWindow();
    for (QWidget* control = within->nextInFocusChain(); control != within;
         control = control->nextInFocusChain()) {
        if (!takesTabFocus(control, within)) continue;
        // A control that hands its focus to a part of it (a tab control to
        // its bar) takes it only while that part is shown and takes typed
        // keys; one that takes none leaves the next to be the first.
        QWidget* target = control;
        while (target->focusProxy() != nullptr)
            target = target->focusProxy();
        if (!target->isVisible() || typesNothing(target)) continue;
        control->setFocus(Qt::TabFocusReason);
        if (control->window()->focusWidget() != target) continue;
        selectWhatIsTypedOver(target);
        return true;
    }
    return false;
}

}  // namespace vitaplena::ui
