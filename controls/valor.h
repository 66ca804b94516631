#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <stdexcept>

// The record's two readings of a page value as a number, for values that
// come from controls of any kind: a radio group's number, a count typed as
// text, an empty date edit. Neither ever fails.
namespace vitaplena {

// A whole number: a number cut to its whole part and taken as an unsigned
// 32-bit number (a negative one wraps, as the record's other programs
// store it); a text by its numeric value (Val); anything else 0.
uint32_t VALOR(const QVariant& value);

// A decimal number: a number unchanged, a text by its numeric value (Val),
// anything else 0.0.
double VALORF(const QVariant& value);

// A rounding whose result does not fit the program's whole numbers (0 to
// 2147483647). The value, as it came, is kept for the message.
class RoundingOverflow : public std::overflow_error {
  public:
    explicit RoundingOverflow(double value);
    double value() const { return value_; }

  private:
    double value_;
};

// value rounded to the nearest multiple of step, halves away from zero:
// a uint32_t when whole is true, else a double. step must be exactly 0.05,
// 0.5, 5, 50 or 500; any other step gives value back unchanged, whatever its
// kind. A number is read as VALORF reads it. Throws RoundingOverflow when a
// known step's result lies outside 0 to 2147483647, decimal results alike.
QVariant MIREDONDEO(const QVariant& value, bool whole, double step);

// part / base as a percentage text: "N/A" when base is 0; otherwise the
// quotient rounded (halves away from zero) to decimals (0 to 20), right-
// aligned in 8 characters, trimmed, followed by "%". A quotient wider than 8
// characters is written whole, never as asterisks.
QString REDONDO(double part, double base, int decimals);

}  // namespace vitaplena
