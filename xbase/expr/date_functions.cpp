// DToS, SToD, DToC, CToD, Date, Time, Year, Month and Day. Dates print as
// "dd/mm/yyyy", the program's one date format.
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "xbase/expr/functions.h"

namespace xbase::expr {
namespace {

// Writes n as `digits` decimal digits, zero-padded, at p.
void putDigits(char* p, int n, int digits) {
    for (int i = digits - 1; i >= 0; --i, n /= 10)
        p[i] = static_cast<char>('0' + n % 10);
}

// Key texts call this once per record, hence no formatted printing here.
void dtosFn(const Call& call, const ExprContext& context, Value& out) {
    const Date d = call.date(0, context, out);
    std::string& text = setText(out);
    if (d.empty()) {
        text.assign(8, ' ');
        return;
    }
    char buf[8];
    putDigits(buf, d.year(), 4);
    putDigits(buf + 4, d.month(), 2);
    putDigits(buf + 6, d.day(), 2);
    text.assign(buf, sizeof buf);
}

// A text that is no date gives the empty date.
void stodFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    setDate(out, Date::fromDtos(out.text).value_or(Date()));
}

void dtocFn(const Call& call, const ExprContext& context, Value& out) {
    const Date d = call.date(0, context, out);
    std::string& text = setText(out);
    if (d.empty()) {
        text.assign("  /  /    ");
        return;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day(), d.month(), d.year());
    text.assign(buf);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads up to `most` digits at text[pos]; -1 when there is none.
int readNumber(std::string_view text, size_t& pos, size_t most) {
    int n = 0;
    size_t digits = 0;
    while (pos < text.size() && digits < most && isDigit(text[pos])) {
        n = n * 10 + (text[pos++] - '0');
        ++digits;
    }
    return digits == 0 ? -1 : n;
}

// "dd/mm/yyyy" (one-digit days and months allowed); a year of one or two
// digits falls in the 1900s, as xBase's default epoch has it.
Date parseDmy(std::string_view text) {
    size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) return Date();
    int parts[3] = {0, 0, 0};
    const size_t most[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p) {
        if (p > 0 && (pos >= text.size() || text[pos++] != '/')) return Date();
        const size_t start = pos;
        parts[p] = readNumber(text, pos, most[p]);
        if (parts[p] < 0) return Date();
        if (p == 2 && pos - start <= 2) parts[p] += 1900;
    }
    if (text.find_first_not_of(' ', pos) != std::string_view::npos) return Date();
    return Date::fromYmd(parts[2], parts[1], parts[0]).value_or(Date());
}

void ctodFn(const Call& call, const ExprContext& context, Value& out) {
    call.text(0, context, out);
    setDate(out, parseDmy(out.text));
}

void dateFn(const Call&, const ExprContext&, Value& out) {
    setDate(out, Date::today());
}

void timeFn(const Call&, const ExprContext&, Value& out) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    setText(out).assign(buf);
}

// The empty date has year, month and day 0.
void yearFn(const Call& call, const ExprContext& context, Value& out) {
    setNumber(out, call.date(0, context, out).year(), 5, 0);
}

void monthFn(const Call& call, const ExprContext& context, Value& out) {
    setNumber(out, call.date(0, context, out).month(), 3, 0);
}

void dayFn(const Call& call, const ExprContext& context, Value& out) {
    setNumber(out, call.date(0, context, out).day(), 3, 0);
}

constexpr std::array<FunctionDef, 9> kFunctions = {{
    {"DToS", 1, 1, dtosFn},
    {"SToD", 1, 1, stodFn},
    {"DToC", 1, 1, dtocFn},
    {"CToD", 1, 1, ctodFn},
    {"Date", 0, 0, dateFn},
    {"Time", 0, 0, timeFn},
    {"Year", 1, 1, yearFn},
    {"Month", 1, 1, monthFn},
    {"Day", 1, 1, dayFn},
}};

}  // namespace

std::span<const FunctionDef> dateFunctions() {
    return kFunctions;
}

}  // namespace xbase::expr
