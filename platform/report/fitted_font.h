#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

namespace vitaplena::report {

// The smallest size a fitted text is drawn in: below it a text is no longer
// read, and one that still does not fit is better cut than shrunk further.
inline constexpr double kSmallestFitPoints = 4;

// font at the largest size, not above its own and not below
// kSmallestFitPoints, at which text fits on one line in a box of boxTwips.
// REQUIRES: font's size is a pixel size in twips (layoutFont). The same text
// and box always give the same size; an empty text keeps font as it is.
QFont fittedFont(const QFont& font, const QString& text, QSizeF boxTwips);

}  // namespace vitaplena::report
