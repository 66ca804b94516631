#include "record/lab_tests_advice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// When the family history advises laboratory tests: three metabolic
// conditions in the family of an adult.
namespace vitaplena {
namespace {

using Member = bool PatientRow::*;

struct AdviceCase {
    const char* name;
    std::vector<Member> ticked;
    uint32_t NEDAD;
    bool advised;
};

void PrintTo(const AdviceCase& c, std::ostream* os) {
    *os << c.name;
}

class LabTestsAdvice : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(LabTestsAdvice, FollowsTheCountOfMetabolicConditionsAndTheAge) {
    PatientRow row;
    for (const Member member : GetParam().ticked)
        row.*member = true;
    EXPECT_EQ(labTestsAdvised(row, GetParam().NEDAD), GetParam().advised);
}

using R = PatientRow;

INSTANTIATE_TEST_SUITE_P(
    Families, LabTestsAdvice,
    ::testing::Values(
        AdviceCase{
            "ThreeConditionsAtEighteen", {&R::LOBESIDAD, &R::LDIABETES2, &R::LARTERIAL}, 18, true},
        AdviceCase{"ThreeConditionsAtSeventeen",
                   {&R::LOBESIDAD, &R::LDIABETES2, &R::LARTERIAL},
                   17,
                   false},
        AdviceCase{"TheLastThreeCountedConditions",
                   {&R::LTRIGLICERIDO, &R::LARTERIAL, &R::LGOTA},
                   40,
                   true},
        AdviceCase{"TheFirstThreeCountedConditions",
                   {&R::LOBESIDAD, &R::LDIABETES1, &R::LDIABETES2},
                   40,
                   true},
        AdviceCase{"CardiovascularAndCholesterolCountToo",
                   {&R::LCARDIOVASCULAR, &R::LCOLESTEROL, &R::LGOTA},
                   40,
                   true},
        AdviceCase{"TwoConditions", {&R::LOBESIDAD, &R::LGOTA}, 40, false},
        AdviceCase{"TwoConditionsAndTheFourUncounted",
                   {&R::LOBESIDAD, &R::LGOTA, &R::LALCOHOL, &R::LCANCER, &R::LCIRROSIS, &R::LRENAL},
                   40,
                   false},
        AdviceCase{"AllEightConditions",
                   {&R::LOBESIDAD, &R::LDIABETES1, &R::LDIABETES2, &R::LCARDIOVASCULAR,
                    &R::LCOLESTEROL, &R::LTRIGLICERIDO, &R::LARTERIAL, &R::LGOTA},
                   65,
                   true},
        AdviceCase{
            "NoAgeComputed", {&R::LOBESIDAD, &R::LDIABETES1, &R::LDIABETES2, &R::LGOTA}, 0, false}),
    [](const ::testing::TestParamInfo<AdviceCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace vitaplena
