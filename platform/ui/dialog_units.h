#pragma once

#include <QRect>

class QFont;

namespace vitaplena::ui {

// The two measures that turn dialog units into pixels for one font: the
// average width of its Latin letters and its line height, in pixels.
struct DialogBaseUnits {
    int averageWidth = 0;
    int height = 0;
};

// Base units from the advance of "A".."Z""a".."z" and the line height, with the
// rounding Windows applies: ((advance / 26) + 1) / 2.
DialogBaseUnits dialogBaseUnits(int alphabetAdvance, int lineHeight);

// Base units of a font as it renders on this screen.
DialogBaseUnits dialogBaseUnits(const QFont& font);

// du * numerator / denominator, rounded half away from zero.
int mulDiv(int du, int numerator, int denominator);

// Horizontal dialog units to pixels: du * averageWidth / 4.
int horizontalPixels(int du, DialogBaseUnits units);

// Vertical dialog units to pixels: du * height / 8.
int verticalPixels(int du, DialogBaseUnits units);

// A rectangle in dialog units (position and size) in pixels.
QRect toPixels(const QRect& du, DialogBaseUnits units);

}  // namespace vitaplena::ui
