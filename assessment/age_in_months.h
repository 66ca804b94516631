#pragma once

#include <cstdint>

#include "xbase/date.h"

namespace vitaplena {

// The age in months the children's reference tables are read by: the whole
// years times 12, plus 1, plus the months from the birth month to the
// current one (12 added when the birth month comes later in the year). The
// day plays no part. Months run from 1 to 12.
uint32_t ageInMonths(uint32_t years, int birthMonth, int currentMonth);

// The age in months of someone born on birth, on day (a consultation's
// date): the whole years on that day as the personal page counts them, and
// the months from the birth month to day's. Without a birth date or a day,
// or with a birth after day, the record's yearsToday (NEDAD) stands in for
// the years, and an empty date's month counts as 0.
uint32_t ageInMonthsOn(xbase::Date birth, xbase::Date day, uint32_t yearsToday);

// The age in months the growth percentiles place a child by: counted to the
// anthropometric page's date (ageInMonthsOn) when both it and the birth date
// are known; otherwise the record's yearsToday (NEDAD) and today's month,
// an empty birth date's month counting as 0.
uint32_t growthAgeInMonths(xbase::Date birth, xbase::Date pageDate, xbase::Date today,
                           uint32_t yearsToday);

}  // namespace vitaplena
