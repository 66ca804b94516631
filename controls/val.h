#pragma once

#include <QString>
#include <QStringView>

namespace vitaplena {

// The xBase reading of a number from text: leading blanks are skipped, then
// an optional sign, digits and one decimal point ("." or decimalSep); reading
// stops at the first other character. A text without digits is worth 0.
double Val(QStringView text, QChar decimalSep = u'.');

// The xBase writing of a number: right-aligned in width characters with the
// given decimals and decimalSep as point; a number that does not fit gives
// width asterisks.
QString Str(double value, int width, int decimals, QChar decimalSep = u'.');

// How many decimals of value are its own: a double holds 15 significant
// digits, and past them come the binary fraction's remainder (8.8 written
// with 16 decimals is 8.8000000000000007).
int trustedDecimals(double value);

// The character at i, or a null character outside the text.
inline QChar charAt(QStringView text, qsizetype i) {
    return i >= 0 && i < text.size() ? text[i] : QChar();
}

}  // namespace vitaplena
