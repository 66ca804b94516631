#include "controls/setorigin.h"

namespace vitaplena {

QRect SETORIGIN(const QRect& edit, const QRect& desktop, QSize popup) {
    // Right and bottom edges are exclusive, as on the platform the rules come from.
    const int eTop = edit.top(), eLeft = edit.left(), eRight = edit.left() + edit.width();
    const int dTop = desktop.top(), dBottom = desktop.top() + desktop.height();
    const int dRight = desktop.left() + desktop.width();
    const int h = edit.height(), w = popup.width(), hh = popup.height();

    const int below = eTop + 2 + h;
    const int above = eTop - 2 - hh;
    int top = below + hh <= dBottom ? below : above;
    if (above < dTop && below + hh > dBottom) top = dBottom - 2 - h - hh;
    const int left = eRight - 2 + w > dRight ? eRight - 2 - w : eLeft + 2;
    return QRect(left, top, w, hh);
}

}  // namespace vitaplena
