#pragma once

#include <QPoint>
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

// Centres a window on its owner, or on the primary screen when it has none. A
// child window is centred in its owner's area; an owned top-level window in a
// rectangle as large as the owner's outer size, starting at the owner's origin.
void WINCENTRE2(QWidget* window);

}  // namespace vitaplena::ui
