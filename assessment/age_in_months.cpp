/*
 * Counts the age in months used by the children's reference tables. ageInMonthsOn and
 * growthAgeInMonths choose the years and the two months, and ageInMonths does the arithmetic.
 */
#include "assessment/age_in_months.h"

#include "record/patient_age.h"

namespace vitaplena {

uint32_t ageInMonths(uint32_t years, int birthMonth, int currentMonth) {
    int months = currentMonth - birthMonth;
    if (birthMonth > currentMonth) months += 12;
    // For example, 3 years, birth month 10 and current month 4 give -6 + 12 = 6, so 36 + 1 + 6 =
    // 43.
    return years * 12 + 1 + static_cast<uint32_t>(months);
}

uint32_t ageInMonthsOn(xbase::Date birth, xbase::Date day, uint32_t yearsToday) {
    const int birthMonth = birth.empty() ? 0 : birth.month();
    const int dayMonth = day.empty() ? 0 : day.month();
    const PatientAge onDay = day.empty() ? PatientAge{} : patientAge(birth, day);
    // Any status but Known makes the record's yearsToday stand in for the years on that day.
    const uint32_t years = onDay.status == AgeStatus::Known ? onDay.years : yearsToday;
    return ageInMonths(years, birthMonth, dayMonth);
}

uint32_t growthAgeInMonths(xbase::Date birth, xbase::Date pageDate, xbase::Date today,
                           uint32_t yearsToday) {
    if (birth.empty() || pageDate.empty())
        return ageInMonths(yearsToday, birth.empty() ? 0 : birth.month(), today.month());
    return ageInMonthsOn(birth, pageDate, yearsToday);
}

}  // namespace vitaplena
