#pragma once

#include <QList>

class QWidget;

namespace vitaplena::ui {

// A window whose controls stand at fixed places, made smaller than laid out
// (a small screen, a tile), keeps every control within reach. The size the
// window has when either of these is first called on it, and the controls'
// places then, are the ones laid out; at that size or larger, every control
// is back at its place. The width is given up first, then what still does
// not fit scrolls.

// The `stretching` controls give up the width the window lacks, down to their
// minimum size hint, and the `rightAligned` ones move left by it, as a layout
// would.
void giveUpWidthWhenNarrower(QWidget* window, const QList<QWidget*>& stretching,
                             const QList<QWidget*>& rightAligned);

// What does not fit scrolls inside the window, under scroll bars of the
// window's own, while its command buttons (the push buttons below or right
// of everything else) keep to its edges, in view (see scrolled_contents.h).
void scrollWhenSmaller(QWidget* window);

}  // namespace vitaplena::ui
