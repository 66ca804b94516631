#include "xbase/expr/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace xbase::expr {
namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kFastDecimals = 15;
// Scaled values below this are integers a double holds exactly.
constexpr double kExactLimit = 4503599627370496.0;  // 2^52
constexpr int kSignificant = 15;                    // digits a double keeps for sure

// |n| (a >= 0) scaled by 10^decimals and rounded half away from zero, when the
// result is exact in a double; ties are settled on the decimal digits of a.
std::optional<uint64_t> scaledRound(double a, int decimals) {
    if (decimals < 0 || decimals > kFastDecimals) return std::nullopt;
    const double scaled = a * kPow10[decimals];
    if (!(scaled < kExactLimit)) return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) > 1e-6) return static_cast<uint64_t>(whole) + (fraction > 0.5);
    // Near a tie the binary value may sit on either side of it: round the
    // shortest decimal form instead.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", kSignificant - 1, a);
    int digits[kSignificant];
    int count = 0;
    const char* p = buf;
    for (; *p != 'e' && count < kSignificant; ++p)
        if (*p >= '0' && *p <= '9') digits[count++] = *p - '0';
    while (*p != 'e')
        ++p;
    const int exponent = std::atoi(p + 1);
    const int keep = exponent + 1 + decimals;  // digits before the rounding point
    if (keep < 0) return 0;
    uint64_t r = 0;
    for (int i = 0; i < std::min(keep, count); ++i)
        r = r * 10 + static_cast<uint64_t>(digits[i]);
    for (int i = count; i < keep; ++i)
        r *= 10;
    if (keep < count && digits[keep] >= 5) ++r;
    return r;
}

// The digits of n with `decimals` decimals, sign included, into buf; returns
// the length. REQUIRES: n is finite; buf holds kBufSize characters.
constexpr int kBufSize = 400;

int digitsOf(double n, int decimals, char* buf) {
    const auto r = scaledRound(std::fabs(n), decimals);
    if (!r) {
        // Beyond what a double holds exactly: no tie can be told apart anyway.
        const int len = std::snprintf(buf, kBufSize, "%.*f", decimals, std::fabs(n));
        const bool zero = std::none_of(buf, buf + len, [](char c) { return c >= '1' && c <= '9'; });
        if (n >= 0 || zero) return len;
        std::copy_backward(buf, buf + len, buf + len + 1);
        buf[0] = '-';
        return len + 1;
    }
    // The scaled digits, padded with zeros so that at least one stands
    // before the point.
    char digits[48];
    const int len = static_cast<int>(std::to_chars(digits, digits + 32, *r).ptr - digits);
    const int zeros = std::max(decimals + 1 - len, 0);
    std::copy_backward(digits, digits + len, digits + len + zeros);
    std::fill(digits, digits + zeros, '0');
    const int total = len + zeros;
    int out = 0;
    if (n < 0 && *r != 0) buf[out++] = '-';
    for (int i = 0; i < total; ++i) {
        if (i == total - decimals) buf[out++] = '.';
        buf[out++] = digits[i];
    }
    return out;
}

void pad(const char* text, int len, int width, std::string& out) {
    out.assign(static_cast<size_t>(std::max(width - len, 0)), ' ');
    out.append(text, static_cast<size_t>(len));
}

}  // namespace

double roundHalfAway(double n, int decimals) {
    // Beyond 15 decimals a double has no digit left to round.
    if (!std::isfinite(n) || decimals > kFastDecimals) return n;
    const double sign = n < 0 ? -1.0 : 1.0;
    if (decimals < 0) {
        const double unit = std::pow(10.0, -decimals);
        const auto r = scaledRound(std::fabs(n) / unit, 0);
        if (!r) return n;
        return *r == 0 ? 0.0 : sign * static_cast<double>(*r) * unit;
    }
    const auto r = scaledRound(std::fabs(n), decimals);
    if (!r) return n;
    return *r == 0 ? 0.0 : sign * static_cast<double>(*r) / kPow10[decimals];
}

void formatNumber(double n, int width, int decimals, std::string& out) {
    char buf[kBufSize];
    const int len = std::isfinite(n) ? digitsOf(n, decimals, buf) : kBufSize;
    if (len > width) {
        out.assign(static_cast<size_t>(width), '*');
        return;
    }
    pad(buf, len, width, out);
}

void formatNumberAtLeast(double n, int width, int decimals, std::string& out) {
    if (!std::isfinite(n)) {
        out.assign(static_cast<size_t>(width), '*');
        return;
    }
    char buf[kBufSize];
    pad(buf, digitsOf(n, decimals, buf), width, out);
}

int defaultWidth(double n, int decimals) {
    const int fraction = decimals > 0 ? decimals + 1 : 0;
    if (!std::isfinite(n)) return 10 + fraction;
    char buf[kBufSize];
    const int integerPart = digitsOf(n, decimals, buf) - fraction;
    return (integerPart <= 10 ? 10 : 20) + fraction;
}

}  // namespace xbase::expr
