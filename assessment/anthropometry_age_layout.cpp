/*
 * Picks the page's layout from the day count between birth and today, letting the whole-year age
 * decide otherwise.
 */
#include "assessment/anthropometry_age_layout.h"

namespace vitaplena {

AnthropometryLayout MODEVALANTRO(xbase::Date birth, xbase::Date today, uint32_t ageYears) {
    if (!birth.empty() && birth > today) return AnthropometryLayout::Child;
    // INT64_MAX keeps both day tests false, so only ageYears can still make a child.
    const int64_t days =
        birth.empty() ? INT64_MAX : int64_t{today.julian()} - int64_t{birth.julian()};
    if (days < 1095) return AnthropometryLayout::Baby;
    if (days < 4017 || ageYears <= 10) return AnthropometryLayout::Child;
    return AnthropometryLayout::Adult;
}

}  // namespace vitaplena
