#pragma once

#include <QObject>

class QAbstractButton;

namespace vitaplena {

// Presses button as its Alt letter does: at once, within the key's own event,
// so that every key typed after the letter reaches what the button's action
// leaves focused. A check box or a radio button takes the focus first, as a
// click gives it.
void pressByMnemonic(QAbstractButton& button);

// A button's Alt letter presses it at once (pressByMnemonic). Left to Qt, the
// letter only shows the button down and the click comes about a tenth of a
// second later: the keys a quick typist types meanwhile would go to the field
// the action is about to leave, or nowhere. A letter two controls share still
// only moves the focus between them. Watches the whole application while it
// lives.
class ButtonMnemonicsActAtOnce : public QObject {
  public:
    explicit ButtonMnemonicsActAtOnce(QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vitaplena
