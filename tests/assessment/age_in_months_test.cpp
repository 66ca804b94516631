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

}  // namespace
}  // namespace vitaplena
