#pragma once

#include <QRect>

namespace vitaplena {

// Where a pop-up list placed at popup goes when it needs width pixels: at
// least that wide but never narrower than it was nor wider than screen,
// its left edge moved left as far as it takes to keep it on screen.
QRect widenedPopup(const QRect& popup, int width, const QRect& screen);

}  // namespace vitaplena
