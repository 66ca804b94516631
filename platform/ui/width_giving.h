#pragma once

#include <QList>

class QWidget;

namespace vitaplena::ui {

// Lets the controls of a window laid out at fixed places fit the window when
// it is narrower than laid out, as a layout would: the `stretching` controls
// give up the width the window lacks, down to their minimum size hint, and the
// `rightAligned` ones move left by it. The window's width and the controls'
// places when called are the ones laid out; at that width or wider, every
// control is back at its place.
void giveUpWidthWhenNarrower(QWidget* window, const QList<QWidget*>& stretching,
                             const QList<QWidget*>& rightAligned);

}  // namespace vitaplena::ui
