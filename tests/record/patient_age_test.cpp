#include "record/patient_age.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/dates.h"

namespace vitaplena {
namespace {

using testing::ymd;

struct AgeCase {
    const char* name;
    xbase::Date birth;
    xbase::Date today;
    AgeStatus status;
    uint32_t years;
    uint32_t months;
    const char* text;  // UTF-8
};

void PrintTo(const AgeCase& c, std::ostream* os) {
    *os << c.name;
}

class PatientAgeCases : public ::testing::TestWithParam<AgeCase> {};

TEST_P(PatientAgeCases, CountsYearsAndMonthsByTheCalendarMonth) {
    const AgeCase& c = GetParam();
    const PatientAge age = patientAge(c.birth, c.today);
    EXPECT_EQ(age.status, c.status);
    EXPECT_EQ(age.years, c.years);
    EXPECT_EQ(age.months, c.months);
    EXPECT_EQ(ageText(age), QString::fromUtf8(c.text));
    EXPECT_EQ(NEDAD(age), c.years);
}

constexpr AgeStatus kKnown = AgeStatus::Known;

INSTANTIATE_TEST_SUITE_P(
    Cases, PatientAgeCases,
    ::testing::Values(
        AgeCase{"birthday_month_to_come_gives_eleven_months", ymd(1990, 4, 20), ymd(2024, 3, 1),
                kKnown, 33, 11, "33 a. 11 m."},
        AgeCase{"birthday_month_reached_before_its_day", ymd(1990, 3, 20), ymd(2024, 3, 1), kKnown,
                34, 0, "34 a. "},
        AgeCase{"five_months_past_the_birthday", ymd(1989, 10, 3), ymd(2024, 3, 15), kKnown, 34, 5,
                "34 a. 5 m."},
        AgeCase{"birthday_today", ymd(2000, 6, 15), ymd(2024, 6, 15), kKnown, 24, 0, "24 a. "},
        AgeCase{"this_month_last_year_is_one_year", ymd(2023, 3, 28), ymd(2024, 3, 1), kKnown, 1, 0,
                "1 a. "},
        AgeCase{"born_today", ymd(2024, 3, 1), ymd(2024, 3, 1), kKnown, 0, 0, "0 a. "},
        AgeCase{"born_last_month", ymd(2024, 2, 29), ymd(2024, 3, 1), kKnown, 0, 1, "0 a. 1 m."},
        AgeCase{"born_in_december_seen_in_january", ymd(2023, 12, 31), ymd(2024, 1, 1), kKnown, 0,
                1, "0 a. 1 m."},
        AgeCase{"leap_day_birth_in_a_common_year", ymd(2000, 2, 29), ymd(2023, 2, 28), kKnown, 23,
                0, "23 a. "},
        AgeCase{"leap_day_birth_on_a_leap_day", ymd(2000, 2, 29), ymd(2024, 2, 29), kKnown, 24, 0,
                "24 a. "},
        AgeCase{"leap_day_birth_a_day_before_march", ymd(2004, 2, 29), ymd(2023, 3, 1), kKnown, 19,
                1, "19 a. 1 m."},
        AgeCase{"one_hundred_and_twenty_five_years", ymd(1899, 1, 1), ymd(2024, 7, 1), kKnown, 125,
                6, "125 a. 6 m."},
        AgeCase{"no_birth_date_shows_no_age", xbase::Date(), ymd(2024, 3, 1),
                AgeStatus::NoBirthDate, 0, 0, ""},
        AgeCase{"birth_later_this_month_is_in_the_future", ymd(2024, 3, 2), ymd(2024, 3, 1),
                AgeStatus::BornAfterToday, 0, 0, ""},
        AgeCase{"birth_next_year_never_wraps", ymd(2025, 1, 1), ymd(2024, 12, 31),
                AgeStatus::BornAfterToday, 0, 0, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PatientAge, BirthAfterTodayHasOneSpanishMessage) {
    EXPECT_EQ(bornAfterTodayMessage(),
              QString::fromUtf8("La fecha de nacimiento es posterior a la fecha de hoy."));
}

}  // namespace
}  // namespace vitaplena
