#include "assessment/age_in_months.h"

namespace vitaplena {

uint32_t ageInMonths(uint32_t years, int birthMonth, int currentMonth) {
    int months = currentMonth - birthMonth;
    if (birthMonth > currentMonth) months += 12;
    return years * 12 + 1 + static_cast<uint32_t>(months);
}

}  // namespace vitaplena
