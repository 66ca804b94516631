#pragma once

#include "controls/button_mnemonics.h"

class QMdiArea;

namespace vitaplena {

// A push button's Alt mnemonic in the active child window wins over the same
// letter in the main window's menu bar ("N&uevo" against "Ay&uda"): Qt sees
// the two as one ambiguous shortcut and would only move the focus between
// them. A letter two buttons of the window share stays ambiguous, as it is
// within any dialog. The area must outlive what it returns.
AmbiguousMnemonicWinner childButtonMnemonics(QMdiArea& area);

}  // namespace vitaplena
