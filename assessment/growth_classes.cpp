#include "assessment/growth_classes.h"

#include "assessment/growth_percentiles.h"

namespace vitaplena {
namespace {

int bmiForAge(const GrowthMeasures& child, const std::vector<GrowthBmiRow>& rows) {
    if (child.months < 24) return 0;
    const GrowthBmiRow row = growthBmiRowFor(rows, child.months);
    return percentileClass(child.bodyMassIndex, child.isGirl ? row.girls : row.boys,
                           kBmiPercentiles);
}

int weightForHeight(const GrowthMeasures& child, const std::vector<GrowthHeightRow>& rows) {
    const GrowthHeightRow* row = growthHeightRowFor(rows, child.heightCm);
    if (row == nullptr) return 0;
    return percentileClass(child.weightKg, child.isGirl ? row->girls : row->boys,
                           kGrowthPercentiles);
}

}  // namespace

GrowthClasses growthClasses(const GrowthMeasures& child, const GrowthReferences& references) {
    const GrowthAgeRow byAge =
        growthAgeRowFor(references.byAge, growthAgeKey(child.isGirl, child.months));
    GrowthClasses classes;
    classes.bmiForAge = bmiForAge(child, references.bmiForAge);
    classes.weightForAge = percentileClass(child.weightKg, byAge.weight, kGrowthPercentiles);
    classes.heightForAge = percentileClass(child.heightCm, byAge.height, kGrowthPercentiles);
    if (child.months <= 24)
        classes.headCircumferenceForAge =
            percentileClass(child.headCircumferenceCm, byAge.headCircumference, kGrowthPercentiles);
    classes.weightForHeight = weightForHeight(child, references.byHeight);
    return classes;
}

}  // namespace vitaplena
