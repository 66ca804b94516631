/*
 * Holds the calculator arithmetic the calculators share. operate applies the pending operator to
 * the two operands, and MYDIV flags division by zero through LERROR. FLOATTOSTRING turns a result
 * into display text: on an error it resets the entry state; otherwise it records the decimals
 * shown in the shared number settings, which noteDecimals can only raise.
 */
#include "controls/calccore.h"

#include "controls/val.h"

#include <algorithm>
#include <cmath>

namespace vitaplena {

namespace {

constexpr double kLargest = 999999999999999.0;

}  // namespace

double CalcCore::operate(bool withPlain) {
    const double a = NOPERAND1, b = NOPERAND2;
    switch (COPERATOR.unicode()) {
        case u'+':
            return a + b;
        case u'-':
            return a - b;
        case u'*':
            return a * b;
        case u'/':
            return MYDIV(a, b);
        case u'^':
            return std::pow(a, b);
        case u'%':
            // b percent of a: 200 % 15 gives 30.
            return a / 100 * b;
        default:
            // Any other operator, P included, gives b when withPlain and otherwise keeps the
            // previous result.
            return withPlain ? b : NRESULT;
    }
}

double CalcCore::MYDIV(double dividend, double divisor) {
    if (divisor == 0) {
        LERROR = true;
        return 0;
    }
    return dividend / divisor;
}

QString CalcCore::FLOATTOSTRING(double value) {
    // A result that is no number (the root of a negative) counts as out of range.
    if (!std::isfinite(value) || std::fabs(value) > kLargest) LERROR = true;
    if (LERROR) {
        LENTRYSTARTED = false;
        NSTATE = 1;
        return QStringLiteral("Error");
    }
    const QString whole = QString::number(std::trunc(value), 'f', 0).remove(u'-');
    // k counts the integer digits plus one for a minus sign; 18 - (k + 1) leaves room for the
    // point. For -12.5, whole is "12", k is 3, so at most 14 decimals.
    const int k = int(whole.size()) + (value <= -1 ? 1 : 0);
    QString text = QString::number(value, 'f', std::min(18 - (k + 1), trustedDecimals(value)));
    // The point is always kept and trailing zeros dropped: "8.000" becomes "8.", and "-0." shows
    // as "0.".
    if (!text.contains(u'.')) text += u'.';
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text == u"-0.") text = QStringLiteral("0.");
    // The decimals shown after the point; "8." gives 0.
    settings_.defaultDecimals = int(text.size() - text.indexOf(u'.') - 1);
    return text;
}

void CalcCore::noteDecimals(const QString& text) {
    const qsizetype point = text.indexOf(u'.');
    if (point < 0) return;
    const int d = int(text.size() - point - 1);
    if (d > settings_.defaultDecimals) settings_.defaultDecimals = d;
}

}  // namespace vitaplena
