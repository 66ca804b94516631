/*
 * Checks MODEVALANTRO, which picks the anthropometric page's layout from a birth date, today's
 * date and an age. Each parametrised case builds its birth date by counting days back from a fixed
 * today and compares the layout returned.
 */
#include "assessment/anthropometry_age_layout.h"

#include <gtest/gtest.h>

#include "tests/support/dates.h"

// The anthropometric page's layout by the days since birth and the age.
namespace vitaplena {
namespace {

using testing::ymd;

// A fixed today keeps every day count independent of the clock.
const xbase::Date kToday = ymd(2026, 12, 14);

struct LayoutCase {
    const char* name;
    int daysOld;  // < 0: no birth date; INT32_MIN never used
    uint32_t age;
    AnthropometryLayout layout;
};

class AgeLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AgeLayout, FollowsTheDaysSinceBirthThenTheAge) {
    const LayoutCase& c = GetParam();
    // A negative daysOld gives a default Date, the cases' "no birth date"; otherwise the birth
    // lies daysOld Julian days before kToday.
    const xbase::Date birth =
        c.daysOld < 0 ? xbase::Date{} : xbase::Date::fromJulian(kToday.julian() - c.daysOld);
    EXPECT_EQ(MODEVALANTRO(birth, kToday, c.age), c.layout);
}

INSTANTIATE_TEST_SUITE_P(
    Anthropometry, AgeLayout,
    ::testing::Values(LayoutCase{"Days1094Baby", 1094, 2, AnthropometryLayout::Baby},
                      LayoutCase{"Days1095Child", 1095, 3, AnthropometryLayout::Child},
                      LayoutCase{"Days4016ChildWhateverTheAge", 4016, 11,
                                 AnthropometryLayout::Child},
                      LayoutCase{"Days4017Age11Adult", 4017, 11, AnthropometryLayout::Adult},
                      LayoutCase{"Days4017Age10Child", 4017, 10, AnthropometryLayout::Child},
                      LayoutCase{"NoBirthDateAge0Child", -1, 0, AnthropometryLayout::Child},
                      LayoutCase{"NoBirthDateAge35Adult", -1, 35, AnthropometryLayout::Adult}),
    [](const auto& test) { return std::string(test.param.name); });

// A birth date after today gives Child.
TEST(AgeLayoutAfterToday, ABirthDateInTheFutureGivesTheChildLayout) {
    EXPECT_EQ(MODEVALANTRO(ymd(2027, 1, 1), kToday, 0), AnthropometryLayout::Child);
}

}  // namespace
}  // namespace vitaplena
