#include "assessment/growth_classes.h"

#include <gtest/gtest.h>

#include "assessment/age_in_months.h"

namespace vitaplena {
namespace {

template <size_t N>
std::array<double, N> steps(double first, double step) {
    std::array<double, N> cutOffs{};
    for (size_t i = 0; i < N; ++i)
        cutOffs[i] = first + step * static_cast<double>(i);
    return cutOffs;
}

// Cut-offs that tell the sexes apart: the girls' body-mass index one higher,
// their weight for age one lower, their height one higher and their head one
// lower; their weight for height two lower.
GrowthReferences references() {
    GrowthReferences refs;
    const std::array<double, 10> boysIndex{14, 14.5, 15, 15.5, 16, 17, 18, 18.5, 19, 20};
    std::array<double, 10> girlsIndex = boysIndex;
    for (double& cutOff : girlsIndex)
        cutOff += 1;
    for (uint32_t months : {24u, 25u, 42u})
        refs.bmiForAge.push_back({months, boysIndex, girlsIndex});
    for (char sex : {'H', 'M'}) {
        const double shift = sex == 'M' ? 1 : 0;
        for (uint32_t months : {23u, 24u, 25u, 42u})
            refs.byAge.push_back({sex, months, steps<9>(10 - shift, 1), steps<9>(80 + shift, 2),
                                  steps<9>(44 - shift, 1)});
    }
    for (uint32_t cm : {85u, 88u, 90u})
        refs.byHeight.push_back({cm, steps<9>(10, 1), steps<9>(8, 1)});
    return refs;
}

struct ClassesCase {
    const char* label;
    GrowthMeasures child;
    GrowthClasses classes;
};

template <size_t N>
void expectClasses(const ClassesCase (&cases)[N]) {
    const GrowthReferences refs = references();
    for (const ClassesCase& c : cases) {
        SCOPED_TRACE(c.label);
        const GrowthClasses classes = growthClasses(c.child, refs);
        EXPECT_EQ(classes.bmiForAge, c.classes.bmiForAge);
        EXPECT_EQ(classes.weightForAge, c.classes.weightForAge);
        EXPECT_EQ(classes.heightForAge, c.classes.heightForAge);
        EXPECT_EQ(classes.headCircumferenceForAge, c.classes.headCircumferenceForAge);
        EXPECT_EQ(classes.weightForHeight, c.classes.weightForHeight);
    }
}

TEST(GrowthClasses, PlacesEachMeasureOfTheChildsSexAndAgeAmongTheCutOffs) {
    // Measures: months, girl, body-mass index, weight, height, head circumference.
    const ClassesCase cases[] = {
        // Weight and height on their percentile-50 cut-offs fall into 75.
        {"boy of 23 months: no body-mass index, head classified",
         {23, false, 16, 14, 88, 47.5},
         {0, 75, 75, 50, 75}},
        {"boy of 24 months: body-mass index and head",
         {24, false, 16, 14, 88, 47.5},
         {75, 75, 75, 50, 75}},
        {"boy of 25 months: no head circumference",
         {25, false, 16, 14, 88, 47.5},
         {75, 75, 75, 0, 75}},
        // Index 18.5 between the girls' percentile-75 and -85 cut-offs; weight 16.5 between
        // their percentile-95 and -97 cut-offs.
        {"girl of 42 months",
         {ageInMonths(3, 10, 3), true, 18.5, 16.5, 88, 45},
         {85, 97, 50, 0, 97}},
        {"no sex recorded, the same measures: a boy",
         {42, false, 18.5, 16.5, 88, 45},
         {95, 95, 75, 0, 95}},
        {"weight above every cut-off", {42, false, 30, 40, 200, 45}, {97, 97, 97, 0, 0}},
        {"height of no row of the weight-for-height reference",
         {42, true, 18.5, 16.5, 87, 45},
         {85, 97, 50, 0, 0}},
        {"height rounded to the reference's 90 cm",
         {24, false, 16, 12.5, 89.5, 44},
         {75, 25, 75, 5, 25}},
    };
    expectClasses(cases);
}

// Cut-offs of 0 past a table's end, or the next row's, would put any child
// at 97, and a measure of 0 at 3: without a row of the child's own age or
// height, or without the measure, the class is 0, not applicable.
TEST(GrowthClasses, WithoutTheChildsOwnReferenceRowOrTheMeasureAClassIsZeroNotThreeOr97) {
    const ClassesCase cases[] = {
        {"an age past the tables' end, a height past the reference's",
         {200, true, 18.5, 16.5, 150, 45},
         {0, 0, 0, 0, 0}},
        {"an age between two rows: the next row is an older child's",
         {30, false, 16, 14, 88, 47.5},
         {0, 0, 0, 0, 75}},
        {"an age before the first row of the sex", {12, false, 16, 14, 88, 47.5}, {0, 0, 0, 0, 75}},
        {"nothing measured", {24, false, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"no body-mass index", {24, false, 0, 14, 88, 47.5}, {0, 75, 75, 50, 75}},
        {"no weight", {24, false, 16, 0, 88, 47.5}, {75, 0, 75, 50, 0}},
        {"no height", {24, false, 16, 14, 0, 47.5}, {75, 75, 0, 50, 0}},
        {"no head circumference", {24, false, 16, 14, 88, 0}, {75, 75, 75, 0, 75}},
    };
    expectClasses(cases);
}

}  // namespace
}  // namespace vitaplena
