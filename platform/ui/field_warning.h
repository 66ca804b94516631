#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

namespace vitaplena::ui {

// Gives the keys back to a field refused once a box about it is answered,
// its window made active again first. A field on a page of a shown tab
// control that another tab hides (a click on that tab left it) is shown on
// its page again; a field hidden otherwise is left as it is.
void focusRefusedField(QWidget* refused);

// Tells what is wrong with a field the user has just left in a box over
// parent, and gives the focus back to refused (when given) once the box is
// answered, by key or by mouse, for the user to mend it there.
//
// The box waits until what moved the focus is over: a click on a button
// that took the focus from the field reaches its button first (while the
// mouse button is held the box waits until it is released and what the
// click ran is over), and a key's focus change ends first. Meanwhile the
// warning may be dropped (dropFieldWarnings), as a save that names the
// field in its own box does; and a box or dialog opened meanwhile (by what
// the click runs) opens only once the warning is answered, so that boxes
// never stack. A warning whose window the click closed or hid is dropped.
void warnAboutField(QWidget* parent, const QString& message, QWidget* refused = nullptr,
                    QMessageBox::Icon icon = QMessageBox::Information);

// Drops the warnings of warnAboutField over within or its children, still
// waiting, about one of fields. The others are still shown.
void dropFieldWarnings(QWidget* within, const QList<QWidget*>& fields);

}  // namespace vitaplena::ui
