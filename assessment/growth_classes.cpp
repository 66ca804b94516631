/*
 * Places a child's measures among the growth references' cut-offs and returns the five percentile
 * classes. growthClasses finds the sex-and-age row once and shares it through a member-pointer
 * lambda for weight, height and head circumference. The body-mass-index row is found by age and
 * the weight-for-height row by height. Every class goes through classOf, so a missing row or an
 * unmeasured value gives 0.
 */
#include "assessment/growth_classes.h"

#include <span>

#include "assessment/growth_percentiles.h"

namespace vitaplena {
namespace {

using CutOffs = std::span<const double>;

// The class of a measure among a reference row's cut-offs, 0 (not
// applicable) when the reference has no row for the child (no cut-offs) or
// the measure was never taken: either would otherwise fall into 97 or 3.
int classOf(double value, CutOffs cutoffs, std::span<const int> percentiles) {
    if (cutoffs.empty() || value <= 0) return 0;
    return percentileClass(value, cutoffs, percentiles);
}

int bmiForAge(const GrowthMeasures& child, const std::vector<GrowthBmiRow>& rows) {
    // Under 24 months the index class is 0 without any lookup.
    if (child.months < 24) return 0;
    const GrowthBmiRow* row = growthBmiRowFor(rows, child.months);
    // A girl reads the girls' ten cut-offs; any other child reads the boys'.
    const CutOffs cutoffs =
        row == nullptr ? CutOffs{} : CutOffs(child.isGirl ? row->girls : row->boys);
    return classOf(child.bodyMassIndex, cutoffs, kBmiPercentiles);
}

int weightForHeight(const GrowthMeasures& child, const std::vector<GrowthHeightRow>& rows) {
    const GrowthHeightRow* row = growthHeightRowFor(rows, child.heightCm);
    const CutOffs cutoffs =
        row == nullptr ? CutOffs{} : CutOffs(child.isGirl ? row->girls : row->boys);
    return classOf(child.weightKg, cutoffs, kGrowthPercentiles);
}

}  // namespace

GrowthClasses growthClasses(const GrowthMeasures& child, const GrowthReferences& references) {
    const GrowthAgeRow* byAge =
        growthAgeRowFor(references.byAge, growthAgeKey(child.isGirl, child.months));
    // A pointer to the array member lets one lambda give the weight, height or head-circumference
    // cut-offs of the same row; with no row each gets an empty span, and so class 0.
    const auto cutoffs = [byAge](const std::array<double, 9> GrowthAgeRow::*measure) {
        return byAge == nullptr ? CutOffs{} : CutOffs(byAge->*measure);
    };
    GrowthClasses classes;
    classes.bmiForAge = bmiForAge(child, references.bmiForAge);
    classes.weightForAge =
        classOf(child.weightKg, cutoffs(&GrowthAgeRow::weight), kGrowthPercentiles);
    classes.heightForAge =
        classOf(child.heightCm, cutoffs(&GrowthAgeRow::height), kGrowthPercentiles);
    // The bound is inclusive, so a child of exactly 24 months gets both a head-circumference class
    // and a body-mass-index class.
    if (child.months <= 24)
        classes.headCircumferenceForAge =
            classOf(child.headCircumferenceCm, cutoffs(&GrowthAgeRow::headCircumference),
                    kGrowthPercentiles);
    classes.weightForHeight = weightForHeight(child, references.byHeight);
    return classes;
}

}  // namespace vitaplena
