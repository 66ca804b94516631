#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xbase {

// A calendar date as a Julian day number; day 0 is the empty date, which
// sorts before every real date.
class Date {
  public:
    Date() = default;
    static Date fromJulian(int32_t julian) { return Date(julian); }
    // REQUIRES nothing; returns nullopt for a day that does not exist.
    static std::optional<Date> fromYmd(int year, int month, int day);
    // "YYYYMMDD"; eight blanks or an empty text give the empty date; anything
    // else that is not a real date gives nullopt.
    static std::optional<Date> fromDtos(std::string_view text);
    static Date today();

    bool empty() const { return julian_ == 0; }
    int32_t julian() const { return julian_; }
    int year() const;
    int month() const;
    int day() const;
    int dayOfWeek() const;  // 1 = Sunday ... 7 = Saturday
    // "YYYYMMDD", or eight blanks for the empty date.
    std::string dtos() const;

    Date addDays(int32_t days) const { return empty() ? *this : Date(julian_ + days); }
    auto operator<=>(const Date&) const = default;

  private:
    explicit Date(int32_t julian) : julian_(julian) {}
    void toYmd(int& y, int& m, int& d) const;
    int32_t julian_ = 0;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

}  // namespace xbase
