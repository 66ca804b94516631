#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;
class QKeySequence;

namespace vitaplena {

// Presses button as its Alt letter does: at once, within the key's own event,
// so that every key typed after the letter reaches what the button's action
// leaves focused. A check box or a radio button takes the focus first, as a
// click gives it.
void pressByMnemonic(QAbstractButton& button);

// The button that takes a letter Qt finds ambiguous, receiver being the
// control the shortcut came to; nullptr leaves the letter to move the focus.
using AmbiguousMnemonicWinner =
    std::function<QAbstractButton*(QObject* receiver, const QKeySequence& key)>;

// A button's Alt letter presses it at once (pressByMnemonic). Left to Qt, the
// letter only shows the button down and the click comes about a tenth of a
// second later: the keys a quick typist types meanwhile would go to the field
// the action is about to leave, or nowhere. A letter several controls share
// presses the button winner names, if any, and otherwise only moves the focus
// between them. Watches the whole application while it lives.
class ButtonMnemonicsActAtOnce : public QObject {
  public:
    explicit ButtonMnemonicsActAtOnce(QObject* parent, AmbiguousMnemonicWinner winner = {});

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    AmbiguousMnemonicWinner winner_;
};

}  // namespace vitaplena
