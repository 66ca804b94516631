#pragma once

#include "xbase/date.h"

namespace vitaplena::testing {

// A calendar day the test knows to be valid.
inline xbase::Date ymd(int year, int month, int day) {
    return *xbase::Date::fromYmd(year, month, day);
}

}  // namespace vitaplena::testing
