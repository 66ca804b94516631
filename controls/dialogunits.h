#pragma once

#include <QFontMetrics>
#include <QRect>

namespace vitaplena {

// A rectangle given in dialog units, in pixels of a dialog whose font has
// the given metrics (a quarter of the average character width across, an
// eighth of the character height down).
inline QRect fromDialogUnits(const QFontMetrics& fm, int x, int y, int w, int h) {
    const double bx = fm.averageCharWidth() / 4.0, by = fm.height() / 8.0;
    return QRect(int(x * bx), int(y * by), int(w * bx), int(h * by));
}

}  // namespace vitaplena
