#pragma once

class QWidget;

namespace vitaplena::ui {

// Gives the focus to the first field of within that the Tab key reaches (a
// shown, enabled control taking the focus by Tab, push buttons and tab bars
// passed over), so that what the user types after a button that starts anew
// goes there, in place of what the field holds: it is given the focus as by
// Tab, and a line edit's whole text is selected. A hidden within is left as
// it is. True when a field took the focus.
bool focusFirstField(QWidget* within);

// focusFirstField once within's window has the keys again, as after a box
// that closed over it: the activation gives the focus back to the field the
// box took it from, and a calculator edit puts its caret at the start
// there, so the field is focused and its text selected after it.
void focusFirstFieldOnceActive(QWidget* within);

}  // namespace vitaplena::ui
