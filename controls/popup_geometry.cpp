/*
 * Sets the pop-up's width to the larger of its own width and the requested one, capped at the
 * screen's width, then shifts it back inside the screen horizontally.
 */
#include "controls/popup_geometry.h"

#include <algorithm>

namespace vitaplena {

QRect widenedPopup(const QRect& popup, int width, const QRect& screen) {
    QRect widened = popup;
    widened.setWidth(std::min(std::max(popup.width(), width), screen.width()));
    const int overhang = widened.right() - screen.right();
    if (overhang > 0) widened.moveLeft(widened.left() - overhang);
    if (widened.left() < screen.left()) widened.moveLeft(screen.left());
    return widened;
}

}  // namespace vitaplena
