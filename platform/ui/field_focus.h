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

}  // namespace vitaplena::ui
