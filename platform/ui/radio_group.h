#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

#include "platform/ui/window_layout.h"

class QButtonGroup;
class QRadioButton;

namespace vitaplena::ui {

// A framed question answered by one of its radio buttons. The buttons are
// the frame's siblings, placed by the window's layout like every control,
// and join the frame after they are built; only the buttons of one frame
// exclude each other. The group's value, which the binder reads and writes,
// is the value the chosen button carries, 0 while none is chosen.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue USER true)
  public:
    explicit RadioGroup(const QString& caption, QWidget* parent = nullptr);

    // Makes button one of the group's answers, standing for value.
    // REQUIRES: value is not 0 and no other button of the group carries it.
    void addButton(QRadioButton* button, int value);

    // The value of the chosen button; 0 when none is chosen.
    int value() const;
    // Chooses the button that carries value; 0, or a value no button carries,
    // leaves every button unchosen.
    void setValue(int value);

    std::vector<QRadioButton*> buttons() const;

  protected:
    // The caption's mnemonic moves the focus to the chosen button, else to the
    // first button, else to the control after the frame (a frame of check
    // boxes).
    bool event(QEvent* event) override;

  private:
    QWidget* mnemonicTarget() const;

    QButtonGroup* group_;
};

// A radio group of a layout: a frame made as a RadioGroup, without buttons
// until fillRadioGroups joins them.
ControlSpec radioGroupControl(int id, const QString& name, const QString& caption, QRect du);

// The buttons of one radio group of a layout, in the order of the values
// 1, 2, 3 ... they carry.
struct RadioGroupButtons {
    QString group;
    QStringList buttons;
};

// Joins each group's buttons to it on a window built from its layout: the
// n-th button carries n. Throws LayoutError for a group or button missing.
void fillRadioGroups(const QWidget* window, const std::vector<RadioGroupButtons>& groups);

}  // namespace vitaplena::ui
