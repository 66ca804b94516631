#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace vitaplena {

// Where CENTRAWINDOW puts a window, in the terms of the old window library:
// the origin is the window's lower-left corner, in pixels from the lower-left
// corner of the area it sits in (its owner's, or the screen), y growing
// upwards. Centred, then 50 pixels lower, never below the area's lower edge;
// the horizontal position is not clamped.
QPoint printDialogOrigin(QSize window, QSize area);

// Centres the window on its owner (its parent widget), or on the primary
// screen when it has none, 50 pixels below the centre. The printing dialog of
// the report layer is placed by it.
void CENTRAWINDOW(QWidget* window);

// Makes every printing dialog of the report layer place itself by CENTRAWINDOW.
void installPrintDialogCentring();

}  // namespace vitaplena
