#pragma once

#include <cstdint>

namespace vitaplena {

// The age in months the children's reference tables are read by: the whole
// years times 12, plus 1, plus the months from the birth month to the
// current one (12 added when the birth month comes later in the year). The
// day plays no part. Months run from 1 to 12.
uint32_t ageInMonths(uint32_t years, int birthMonth, int currentMonth);

}  // namespace vitaplena
