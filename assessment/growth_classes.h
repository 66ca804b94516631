#pragma once

#include <cstdint>
#include <vector>

#include "assessment/growth_reference_rows.h"

namespace vitaplena {

// A child's measurements as the growth percentiles take them.
struct GrowthMeasures {
    uint32_t months = 0;  // the age in months (age_in_months.h)
    bool isGirl = false;  // a child whose sex is not recorded counts as a boy
    double bodyMassIndex = 0;
    double weightKg = 0;
    double heightCm = 0;
    double headCircumferenceCm = 0;
};

// The shipped growth references, each in its key order.
struct GrowthReferences {
    std::vector<GrowthBmiRow> bmiForAge;    // "IMCNinos.Dbf"
    std::vector<GrowthAgeRow> byAge;        // "NinosRef1.Dbf"
    std::vector<GrowthHeightRow> byHeight;  // "NinosRef2.Dbf"
};

// A child's five percentile classes, in the order the children's report
// stores them; 0 where a measure does not apply.
struct GrowthClasses {
    int bmiForAge = 0;
    int weightForAge = 0;
    int heightForAge = 0;
    int headCircumferenceForAge = 0;
    int weightForHeight = 0;
};

// Returns the classes of a child (the record window's DATOSNINOS): the
// body-mass index from 24 months on, weight and height for any age, the head
// circumference up to 24 months, and the weight for the height rounded to
// whole centimetres. A class is 0 (not applicable) where the reference has
// no row of exactly the child's age or height, and where the measure is 0:
// no reference and no measure place a child nowhere, not at 3 or 97.
GrowthClasses growthClasses(const GrowthMeasures& child, const GrowthReferences& references);

}  // namespace vitaplena
