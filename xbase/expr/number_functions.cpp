// Str, StrZero, Val, Round, Int, Abs, Max and Min.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "xbase/expr/functions.h"
#include "xbase/expr/number_format.h"

namespace xbase::expr {
namespace {

// Str(n): the value's own width (or the default) and decimals, never cut.
// Str(n, w[, d]): w positions (or the default when w < 1) and d decimals (0
// when left out); a number that does not fit gives w asterisks.
void formatStr(const Call& call, const ExprContext& context, Value& out) {
    const double n = call.number(0, context, out);
    const int ownWidth = out.width;
    int decimals = std::clamp(out.decimals, 0, kMaxDecimals);
    int width = 0;
    if (call.argCount() > 1) {
        width = call.count(1, context);
        decimals = call.argCount() > 2 ? std::clamp(call.count(2, context), 0, kMaxDecimals) : 0;
    }
    std::string& text = setText(out);
    if (width > 0) {
        formatNumber(n, std::min(width, kMaxStrWidth), decimals, text);
        return;
    }
    width = ownWidth > 0 ? ownWidth : defaultWidth(n, decimals);
    formatNumberAtLeast(n, std::min(width, kMaxStrWidth), decimals, text);
}

void strFn(const Call& call, const ExprContext& context, Value& out) {
    formatStr(call, context, out);
}

// Str() with zeros in place of the leading blanks, the sign kept in front.
void strZeroFn(const Call& call, const ExprContext& context, Value& out) {
    formatStr(call, context, out);
    std::string& text = out.text;
    const size_t first = text.find_first_not_of(' ');
    if (first == 0 || first == std::string::npos || text[first] == '*') return;
    if (text[first] == '-') {
        std::fill(text.begin() + 1, text.begin() + static_cast<long>(first) + 1, '0');
        text[0] = '-';
    } else {
        std::fill(text.begin(), text.begin() + static_cast<long>(first), '0');
    }
}

bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number at the start of text (after blanks, with one optional sign);
// 0 when there is none.
double leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isWhite(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    double n = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + i, n);
    if (result.ec == std::errc::result_out_of_range)
        n = HUGE_VAL;
    else if (result.ec != std::errc())
        n = 0;
    return negative ? -n : n;
}

// Val() prints at the width of its text, with as many decimals as follow the
// first point.
void valFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    const std::string_view text = out.text;
    const size_t point = text.find('.');
    const size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
    const int width = static_cast<int>(std::min<size_t>(text.size(), kMaxStrWidth));
    setNumber(out, leadingNumber(text), width,
              static_cast<int>(std::min<size_t>(decimals, kMaxDecimals)));
}

void roundFn(const Call& call, const ExprContext& context, Value& out) {
    const double n = call.number(0, context, out);
    const int decimals = std::clamp(call.count(1, context), -kMaxDecimals, kMaxDecimals);
    setNumber(out, roundHalfAway(n, decimals), 0, std::max(decimals, 0));
}

void intFn(const Call& call, const ExprContext& context, Value& out) {
    const double n = call.number(0, context, out);
    setNumber(out, std::trunc(n), out.width, 0);
}

void absFn(const Call& call, const ExprContext& context, Value& out) {
    out.number = std::fabs(call.number(0, context, out));
}

// Max and Min take two numbers or two dates and return one of them as it is.
void pick(const Call& call, const ExprContext& context, Value& out, bool greater) {
    call.arg(0, context, out);
    Value other;
    call.arg(1, context, other);
    if (out.type != other.type) call.argumentError(1, other);
    bool otherWins = false;
    if (out.type == ValueType::Numeric) {
        otherWins = greater ? other.number > out.number : other.number < out.number;
    } else if (out.type == ValueType::Date) {
        otherWins = greater ? other.date > out.date : other.date < out.date;
    } else {
        call.argumentError(0, out);
    }
    if (otherWins) out = std::move(other);
}

void maxFn(const Call& call, const ExprContext& context, Value& out) {
    pick(call, context, out, true);
}

void minFn(const Call& call, const ExprContext& context, Value& out) {
    pick(call, context, out, false);
}

constexpr std::array<FunctionDef, 8> kFunctions = {{
    {"Str", 1, 3, strFn},
    {"StrZero", 1, 3, strZeroFn},
    {"Val", 1, 1, valFn},
    {"Round", 2, 2, roundFn},
    {"Int", 1, 1, intFn},
    {"Abs", 1, 1, absFn},
    {"Max", 2, 2, maxFn},
    {"Min", 2, 2, minFn},
}};

}  // namespace

std::span<const FunctionDef> numberFunctions() {
    return kFunctions;
}

}  // namespace xbase::expr
