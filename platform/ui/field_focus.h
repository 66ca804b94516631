#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace vitaplena::ui {

// Gives the focus to the first field of within that the Tab key reaches (a
// shown, enabled control taking the focus by Tab, push buttons and tab bars
// passed over), so that what the user types after a button that starts anew
// goes there. A hidden within is left as it is. True when a field took the
// focus.
bool focusFirstField(QWidget* within);

// Gives the keys back to a field refused once a box about it is answered,
// its window made active again first. A hidden field is left as it is.
void focusRefusedField(QWidget* refused);

// Tells what is wrong with a field the user has just left in a box over
// parent, and gives the focus back to refused (when given and still shown)
// once the box is answered, by key or by mouse, for the user to mend it
// there. A click on a button that took the focus from the field reaches
// its button first: while the mouse button is held the box waits until it
// is released and what the click ran is over, and that may drop the box
// meanwhile (dropFieldWarnings), as a save that names every field it
// refuses does.
void warnAboutField(QWidget* parent, const QString& message, QWidget* refused = nullptr,
                    QMessageBox::Icon icon = QMessageBox::Information);

// Drops the boxes of warnAboutField over within or its children that still
// wait for a click to end.
void dropFieldWarnings(QWidget* within);

}  // namespace vitaplena::ui
