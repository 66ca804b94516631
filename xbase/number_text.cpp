#include "xbase/number_text.h"

#include <cstdlib>
#include <utility>

#include "xbase/error.h"
#include "xbase/expr/number_format.h"

namespace xbase {

std::string formatFixed(double value, int decimals) {
    std::string text;
    expr::formatNumberAtLeast(value, 1, decimals, text);
    return text;
}

std::optional<std::string> formatFixedWidth(double value, int width, int decimals) {
    std::string text;
    expr::formatNumberAtLeast(value, width, decimals, text);
    if (text.size() > static_cast<size_t>(width)) return std::nullopt;
    return text;
}

std::string keyDigits(double value, int width) {
    std::optional<std::string> text = formatFixedWidth(value, width, 0);
    if (!text)
        throw Error(
            ErrorCode::Overflow, "index key",
            formatFixed(value, 0) + " does not fit " + std::to_string(width) + " characters");
    return std::move(*text);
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
