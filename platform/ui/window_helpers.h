#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vitaplena::ui {

// Greys the Close command of a window (its title-bar button and the Close of
// its system menu) and, when asked, removes its minimise and maximise boxes.
// The wish stays with the window, so a child window may call this before the
// shell puts it into its frame; the shell applies it to the frame then.
void CHANGEMYDIALOG(QWidget* window, bool noClose = false, bool noMinimize = false,
                    bool noMaximize = false);

// Applies the wishes recorded by CHANGEMYDIALOG on `window` to `frame`.
void applyFrameWishes(QWidget* window, QWidget* frame);

// The origin that centres a window of size `window` in an area of size `area`
// whose origin is (0, 0): half of each size, fractions dropped. Nothing is
// clamped: a window larger than the area gets a negative origin.
QPoint centredOrigin(QSize window, QSize area);

// The origin of a window of size `window` centred in `area` and then moved
// so that the whole window lies inside it; a window wider or taller than the
// area starts at the area's left or top edge.
QPoint placedInside(QSize window, QRect area);

// Centres a window on its owner, or on the primary screen's available area
// (without the panels) when it has none, keeping its whole frame inside that
// area (placedInside). A child window is placed in its owner's area; an owned
// top-level window in the owner's outer rectangle.
void WINCENTRE2(QWidget* window);

// Asks that `window` be placed by WINCENTRE2 the first time its frame shows:
// a child window has its frame only once the shell adopts it, and the shell
// calls placeAsWished then.
void centreWhenShown(QWidget* window);
// WINCENTRE2 on `window` when it asked for it and has not been placed yet.
void placeAsWished(QWidget* window);

}  // namespace vitaplena::ui
