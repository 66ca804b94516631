#include "platform/ui/radio_group.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>

#include "platform/ui/layout_builder.h"

namespace vitaplena::ui {

RadioGroup::RadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {}

void RadioGroup::addButton(QRadioButton* button, int value) {
    group_->addButton(button, value);
}

int RadioGroup::value() const {
    const int id = group_->checkedId();
    return id == -1 ? 0 : id;
}

void RadioGroup::setValue(int value) {
    if (QAbstractButton* button = value == 0 ? nullptr : group_->button(value)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: unchecking needs it lifted.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(false);
    group_->setExclusive(true);
}

std::vector<QRadioButton*> RadioGroup::buttons() const {
    std::vector<QRadioButton*> found;
    for (QAbstractButton* button : group_->buttons())
        found.push_back(static_cast<QRadioButton*>(button));
    return found;
}

bool RadioGroup::event(QEvent* event) {
    if (event->type() != QEvent::Shortcut) return QGroupBox::event(event);
    if (QWidget* target = mnemonicTarget()) target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

QWidget* RadioGroup::mnemonicTarget() const {
    if (QAbstractButton* chosen = group_->checkedButton()) return chosen;
    if (!group_->buttons().isEmpty()) return group_->buttons().first();
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if (next->isEnabled() && next->isVisibleTo(window()) &&
            (next->focusPolicy() & Qt::TabFocus))
            return next;
    }
    return nullptr;
}

ControlSpec radioGroupControl(int id, const QString& name, const QString& caption, QRect du) {
    ControlSpec spec{id, name, ControlKind::Custom, caption, du};
    spec.make = [caption](QWidget* parent) { return new RadioGroup(caption, parent); };
    return spec;
}

void fillRadioGroups(const QWidget* window, const std::vector<RadioGroupButtons>& groups) {
    for (const RadioGroupButtons& group : groups) {
        auto* frame = require<RadioGroup>(window, group.group);
        int value = 0;
        for (const QString& button : group.buttons)
            frame->addButton(require<QRadioButton>(window, button), ++value);
    }
}

}  // namespace vitaplena::ui
