#include "xbase/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace xbase {

std::string formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return value != value ? "nan" : (value < 0 ? "-inf" : "inf");
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::fabs(value) * scale;
    // A relative nudge of a few ulps turns 267.49999999999997 (2.675 * 100) into
    // the 267.5 the user typed, and leaves genuine values alone.
    const double rounded = std::floor(scaled + 0.5 + scaled * 1e-15);
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", rounded);
    std::string text = digits;
    if (decimals > 0) {
        if (text.size() <= static_cast<size_t>(decimals))
            text.insert(0, static_cast<size_t>(decimals) + 1 - text.size(), '0');
        text.insert(text.size() - static_cast<size_t>(decimals), ".");
    }
    if (value < 0 && rounded != 0) text.insert(0, "-");
    return text;
}

std::optional<std::string> formatFixedWidth(double value, int width, int decimals) {
    std::string text = formatFixed(value, decimals);
    if (text.size() > static_cast<size_t>(width)) return std::nullopt;
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

double parseNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::string digits;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) digits += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == '.' && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    return digits.empty() ? 0.0 : std::strtod(digits.c_str(), nullptr);
}

}  // namespace xbase
