/*
 * Checks the Date type against the calendar: Julian day numbers of fixed days, splitting into
 * year, month and day, the eight-character DToS text and its parsing, and where the empty date
 * sorts.
 */
#include "xbase/date.h"

#include <gtest/gtest.h>

namespace xbase {
namespace {

TEST(Date, JulianDayNumbersMatchTheCalendar) {
    EXPECT_EQ(Date::fromYmd(2000, 1, 1)->julian(), 2451545);
    EXPECT_EQ(Date::fromYmd(1752, 9, 14)->julian(), 2361222);
    const Date d = *Date::fromYmd(2012, 3, 5);
    EXPECT_EQ(d.year(), 2012);
    EXPECT_EQ(d.month(), 3);
    EXPECT_EQ(d.day(), 5);
    EXPECT_EQ(d.dtos(), "20120305");
    EXPECT_EQ(d.dayOfWeek(), 2);  // a Monday
}

TEST(Date, DtosTextParsesOnlyRealDays) {
    EXPECT_TRUE(Date::fromDtos("        ")->empty());
    EXPECT_TRUE(Date::fromDtos("")->empty());
    EXPECT_EQ(Date::fromDtos("20240229")->day(), 29);
    // 2023 has no February 29, so that text parses to no value, while the same day in 2024 parses;
    // short or dashed text is refused too.
    EXPECT_FALSE(Date::fromDtos("20230229"));
    EXPECT_FALSE(Date::fromDtos("2023022"));
    EXPECT_FALSE(Date::fromDtos("2023-2-1"));
    EXPECT_EQ(Date().dtos(), "        ");
}

TEST(Date, EmptySortsBeforeEveryRealDate) {
    EXPECT_LT(Date(), *Date::fromYmd(1, 1, 1));
}

}  // namespace
}  // namespace xbase
