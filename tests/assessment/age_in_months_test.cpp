#include "assessment/age_in_months.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

struct AgeCase {
    uint32_t years;
    int birthMonth;
    int currentMonth;
    uint32_t months;
};

TEST(AgeInMonths, CountsYearsThenTheMonthsSinceTheBirthMonthPlusOne) {
    const AgeCase cases[] = {
        {0, 5, 5, 1},    // born this month
        {0, 3, 7, 5},    // four months on
        {2, 11, 2, 28},  // the birth month later in the year: 12 added
        {5, 6, 6, 61},   // a birthday month
        {17, 12, 1, 206},
    };
    for (const AgeCase& c : cases)
        EXPECT_EQ(ageInMonths(c.years, c.birthMonth, c.currentMonth), c.months)
            << c.years << " years, born in " << c.birthMonth << ", now " << c.currentMonth;
}

xbase::Date ymd(int y, int m, int d) {
    return *xbase::Date::fromYmd(y, m, d);
}

struct DatedAgeCase {
    const char* what;
    xbase::Date birth;
    xbase::Date day;
    uint32_t yearsToday;
    uint32_t months;
};

// The years come from the consultation's day, not from today, whenever
// both dates are known; otherwise the record's age stands in.
TEST(AgeInMonthsOn, CountsTheYearsToTheConsultationsDay) {
    const DatedAgeCase cases[] = {
        {"born in March, seen in September", ymd(2022, 3, 10), ymd(2024, 9, 1), 9, 31},
        {"born in October, seen in March", ymd(2021, 10, 5), ymd(2025, 3, 20), 0, 42},
        {"an old consultation of a child now older", ymd(2020, 1, 1), ymd(2021, 1, 1), 6, 13},
        {"no birth date: the month of the day alone", {}, ymd(2024, 7, 1), 3, 44},
        {"no day: twelve months less the birth month", ymd(2022, 10, 1), {}, 2, 27},
        {"born after the day: the record's age", ymd(2025, 5, 1), ymd(2024, 5, 1), 1, 13},
    };
    for (const DatedAgeCase& c : cases)
        EXPECT_EQ(ageInMonthsOn(c.birth, c.day, c.yearsToday), c.months) << c.what;
}

struct GrowthAgeCase {
    const char* what;
    xbase::Date birth;
    xbase::Date pageDate;
    uint32_t yearsToday;
    uint32_t months;
};

// The growth percentiles place a child at its age on the day it was
// measured; only without that day or a birth date do the years on record
// and today's month stand in.
TEST(GrowthAgeInMonths, CountsToThePagesDateElseTheRecordsYearsAndTodaysMonth) {
    const xbase::Date today = ymd(2012, 6, 15);
    const GrowthAgeCase cases[] = {
        {"measured in March 2011, born April 2009", ymd(2009, 4, 1), ymd(2011, 3, 10), 3, 24},
        {"measured today", ymd(2009, 4, 1), today, 3, 39},
        {"no page date: 3 years and June", ymd(2009, 4, 1), {}, 3, 39},
        {"no birth date: the years and June, not the page's March", {}, ymd(2011, 3, 10), 2, 31},
        {"neither date", {}, {}, 0, 7},
    };
    for (const GrowthAgeCase& c : cases)
        EXPECT_EQ(growthAgeInMonths(c.birth, c.pageDate, today, c.yearsToday), c.months) << c.what;
}

}  // namespace
}  // namespace vitaplena
