#pragma once

#include <QString>

#include "controls/numbersettings.h"

namespace vitaplena {

// A picture: "@" function letters, a blank, then the template ("@Z 99.9"),
// or a template alone ("9,999.99").
struct Picture {
    QString functions;  // upper-cased letters after "@"
    QString templ;

    static Picture parse(const QString& picture);
    bool hasFunction(QChar letter) const { return functions.contains(letter.toUpper()); }
};

// Template characters that hold a digit of a number.
bool isDigitPlace(QChar c);
// Template characters that hold a character of a text.
bool isTextPlace(QChar c);

// A number laid out by a numeric template: digits fill the digit places from
// the point outwards, "," becomes the thousands separator between digits and
// a blank before them, "." the decimal separator, other characters stay.
// A number that does not fit shows asterisks in every place.
QString formatByTemplate(double value, const QString& templ, const NumberSettings& settings);

}  // namespace vitaplena
