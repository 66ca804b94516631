#pragma once

#include <QString>

#include "controls/numbersettings.h"

namespace vitaplena {

// The state and the arithmetic that the inline and the pop-up calculator
// share: two operands, a pending operator, the entry state and the error
// flag, and the calculator's own number-to-text conversion.
class CalcCore {
  public:
    explicit CalcCore(NumberSettings& settings) : settings_(settings) {}

    // The result of COPERATOR on NOPERAND1 and NOPERAND2; operator "P" gives
    // NOPERAND2 when withPlain, else leaves NRESULT as it was.
    double operate(bool withPlain);
    // Quotient; a zero divisor sets LERROR and gives 0.
    double MYDIV(double dividend, double divisor);
    // The calculator's display text of a number: up to 18 characters, no
    // trailing zeros, the point kept ("8."); "Error" when LERROR is set or
    // the number is out of range. Sets the default decimals to the decimals
    // shown.
    QString FLOATTOSTRING(double value);
    // Raises the default decimals to the decimals of a text with a point.
    void noteDecimals(const QString& text);

    double NOPERAND1 = 0;
    double NOPERAND2 = 0;
    double NRESULT = 0;
    QChar COPERATOR = u'P';
    int NSTATE = 1;
    bool LENTRYSTARTED = true;
    bool LERROR = false;

  protected:
    NumberSettings& settings_;
};

}  // namespace vitaplena
