#pragma once

#include <string>

namespace xbase::expr {

// Widest text Str() produces and most decimals it prints; larger requests are
// cut down to these.
inline constexpr int kMaxStrWidth = 255;
inline constexpr int kMaxDecimals = 20;

// n rounded half away from zero to `decimals` places (negative: to tens,
// hundreds...), judged on n's shortest decimal form, so that 2.675 gives 2.68
// although its binary value lies a hair below.
double roundHalfAway(double n, int decimals);

// Writes n with `decimals` decimals, rounded half away from zero and
// right-aligned in `width` characters, into out; a number that does not fit
// gives `width` asterisks. REQUIRES: 1 <= width <= kMaxStrWidth,
// 0 <= decimals <= kMaxDecimals.
void formatNumber(double n, int width, int decimals, std::string& out);

// Like formatNumber, but the text is never cut: it is padded to `width` when
// shorter and left whole when longer (Str() of a value at its own width).
void formatNumberAtLeast(double n, int width, int decimals, std::string& out);

// The width Str() gives a number that carries no width of its own: ten
// positions for the integer part (twenty when ten are too few), plus the
// decimals and their point.
int defaultWidth(double n, int decimals);

}  // namespace xbase::expr
