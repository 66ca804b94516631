#pragma once

#include <QVariant>
#include <cstdint>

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

}  // namespace vitaplena
