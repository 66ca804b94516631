#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QDialog;
class QEvent;
class QScreen;
class QWidget;

namespace vitaplena::ui {

class CommandHost;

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

// The origin that WINCENTRE2 gives a window, without moving it: centred on
// its owner, or on the primary screen's available area (without the panels)
// when it has none, with its whole frame inside that area (placedInside). A
// child window is placed in its owner's area; an owned top-level window in the
// owner's outer rectangle.
QPoint WINCENTRE(QWidget* window);

// Moves a window's frame to the origin WINCENTRE gives it.
void WINCENTRE2(QWidget* window);

// The origin of a dialog of size `dialog` centred on `screen`: the room left
// over, halved with the fraction dropped. A dialog larger than the screen
// starts at the screen's left or top edge, so its title bar stays reachable.
QPoint screenCentredOrigin(QSize dialog, QRect screen);

// Where a top-level window goes on `screen` (an area without the desktop's
// panels): its inner rectangle, no larger than `wanted` nor than the room the
// window manager's `frame` (title bar and borders) leaves, centred there
// (screenCentredOrigin) frame and all, so the whole window is on the screen.
QRect screenFittedClient(QSize wanted, const QMargins& frame, QRect screen);

// The screen a top-level window opens on: the primary screen for a window
// without an owner, its owner's screen for one with an owner; once shown,
// the screen it is on.
QScreen* openingScreen(const QWidget* window);

// The title bar and borders the window manager puts around the top-level
// window of `widget`; none while it is not shown, or where nothing frames it.
QMargins windowFrame(const QWidget* widget);

// Gives a top-level window the inner size `wanted` where the available area
// of its screen (openingScreen) holds it with the window manager's frame
// around it, else as much as that area holds, and centres it there, frame
// and all (screenFittedClient): the whole window, its status bar and scroll
// bars too, is on the screen. The frame is known only once the window manager
// has framed the shown window; when it turns out other than the one fitted
// with, the window is fitted again, once.
void fitOnScreen(QWidget* window, QSize wanted);

// Centres a dialog on the available area of its screen, whoever owns it.
// Always true.
bool CENTER(QDialog* dialog);

// Paints what is waiting to be painted in the window's top-level window now,
// instead of when control returns to the event loop. Returns the window
// (nullptr for none).
QWidget* FORCEPAINT(QWidget* window);

// The nearest of the window's owners (the window itself not included) that
// is a main window carrying out commands, or nullptr when none is.
CommandHost* GETSHELLWINDOW(QWidget* window);

// A hook that sees each event sent to a window before the window's own
// handling: true when it handled the event (the window never sees it), false
// to let the window handle it.
using WindowProcedure = std::function<bool(QWidget& window, QEvent& event)>;

// Makes `procedure` the window's hook and returns the hook it replaces (empty
// when there was none); a hook that should keep the earlier behaviour calls
// the one returned. An empty procedure lets every event through.
WindowProcedure SUBCLASSWINDOW(QWidget* window, WindowProcedure procedure);

// Asks that `window` be placed by WINCENTRE2 the first time its frame shows:
// a child window has its frame only once the shell adopts it, and the shell
// calls placeAsWished then.
void centreWhenShown(QWidget* window);
// WINCENTRE2 on `window` when it asked for it and has not been placed yet.
void placeAsWished(QWidget* window);

}  // namespace vitaplena::ui
