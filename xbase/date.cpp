/*
 * Holds calendar dates as Julian day numbers, with 0 meaning the empty date. fromYmd validates a
 * Gregorian date and converts it to a day number; toYmd turns the number back into year, month and
 * day. Each accessor runs that full reverse conversion and returns 0 for the empty date. dtos and
 * fromDtos map to and from the eight-digit text form used in files.
 */
#include "xbase/date.h"

#include <chrono>
#include <cstdio>

namespace xbase {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<Date> Date::fromYmd(int year, int month, int day) {
    // daysInMonth returns 0 for a month outside 1..12, so any such month fails the day check.
    if (year < 1 || year > 9999 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    // Gregorian calendar to Julian day number (Fliegel and Van Flandern).
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    // For 2000-03-01: a = 0, y = 6800 and m = 0. The sum is 1 + 0 + 2482000 + 1700 - 68 + 17 -
    // 32045, which gives 2451605.
    return Date(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

std::optional<Date> Date::fromDtos(std::string_view text) {
    // Empty or all-blank text counts as the empty date before the length check runs.
    if (text.find_first_not_of(' ') == std::string_view::npos) return Date();
    if (text.size() != 8) return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    size_t pos = 0;
    for (int p = 0; p < 3; ++p) {
        for (int k = 0; k < widths[p]; ++k, ++pos) {
            const char c = text[pos];
            if (c < '0' || c > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    return fromYmd(parts[0], parts[1], parts[2]);
}

Date Date::today() {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The tm fields are converted from a 1900-based year and a 0-based month.
    return *fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void Date::toYmd(int& y, int& m, int& d) const {
    // Inverts the formula used by fromYmd. mm counts months starting from March, so mm values 10
    // and 11 become January and February of the following year through mm / 10.
    const int32_t a = julian_ + 32044;
    const int32_t b = (4 * a + 3) / 146097;
    const int32_t c = a - 146097 * b / 4;
    const int32_t dd = (4 * c + 3) / 1461;
    const int32_t e = c - 1461 * dd / 4;
    const int32_t mm = (5 * e + 2) / 153;
    d = e - (153 * mm + 2) / 5 + 1;
    m = mm + 3 - 12 * (mm / 10);
    y = 100 * b + dd - 4800 + mm / 10;
}

int Date::year() const {
    if (empty()) return 0;
    int y, m, d;
    toYmd(y, m, d);
    return y;
}

int Date::month() const {
    if (empty()) return 0;
    int y, m, d;
    toYmd(y, m, d);
    return m;
}

int Date::day() const {
    if (empty()) return 0;
    int y, m, d;
    toYmd(y, m, d);
    return d;
}

int Date::dayOfWeek() const {
    // For 2451605 (2000-03-01), 2451606 % 7 is 3, and adding 1 gives 4, which is Wednesday.
    return empty() ? 0 : (julian_ + 1) % 7 + 1;
}

std::string Date::dtos() const {
    if (empty()) return std::string(8, ' ');
    int y, m, d;
    toYmd(y, m, d);
    // The buffer is large enough for any three int values in this format.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
    return buf;
}

}  // namespace xbase
