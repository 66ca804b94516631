#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xbase {

// The value as fixed decimal text with the given decimals, rounded half away
// from zero at the digits a person would read (2.675 gives "2.68").
std::string formatFixed(double value, int decimals);

// formatFixed right-aligned in width characters; nullopt when it does not fit.
std::optional<std::string> formatFixedWidth(double value, int width, int decimals);

// A whole number as one part of an index key: right-aligned in width
// characters. Throws Error (Overflow) when it does not fit, since a key cut
// or widened would find another row.
std::string keyDigits(double value, int width);

// Numeric text as a DBF field or Val() reads it: leading blanks, an optional
// sign, digits with "." ; blanks or nothing give 0; reading stops at the first
// other character.
double parseNumber(std::string_view text);

}  // namespace xbase
