/*
 * Checks the body indicators computed from a page's measures: body-mass index, percentage of
 * habitual weight, waist-hip ratio, the sum of four skinfolds and arm muscle area. Each is rounded
 * half up to its decimals, with cases where a half is held a hair under in binary yet must still
 * go up. It also checks the zero or empty result each indicator gives when a measure is missing.
 */
#include "assessment/body_indicators.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

struct BmiCase {
    const char* patient;
    double weightKg;
    double heightCm;
    uint32_t ageYears;
    bool pregnant;
    double bmi;
};

// Worked: 70 kg over 1.75 m squared is 22.857, so 22.9, and a child of 2 with 12 kg and 85 cm gets
// 16.609, so 16.6. Below age 2, in pregnancy, or with a height at or below 0, the index is 0.
TEST(BodyMassIndex, IsRoundedToOneDecimalAndZeroForSmallChildrenPregnancyOrNoHeight) {
    const BmiCase cases[] = {
        {"70 kg, 175 cm, 30 years", 70, 175, 30, false, 22.9},
        {"the same patient pregnant", 70, 175, 30, true, 0},
        {"81 kg, 2 m: the half of 20.25 goes up", 81, 200, 40, false, 20.3},
        {"54.4 kg, 160 cm: 21.25, held a hair under in binary, goes up", 54.4, 160, 30, false,
         21.3},
        {"a child of 2 years gets an index", 12, 85, 2, false, 16.6},
        {"a child of 1 year gets none", 10, 75, 1, false, 0},
        {"a newborn gets none", 3.5, 50, 0, false, 0},
        {"no height", 70, 0, 30, false, 0},
        {"a negative height", 70, -175, 30, false, 0},
    };
    for (const BmiCase& c : cases)
        EXPECT_EQ(bodyMassIndex(c.weightKg, c.heightCm, c.ageYears, c.pregnant), c.bmi)
            << c.patient;
}

struct HabitualCase {
    const char* patient;
    double weightKg;
    double habitualWeightKg;
    double percentage;
};

TEST(HabitualWeightPercentage, IsZeroWithoutAHabitualWeightWhoseWholePartIsAboveZero) {
    // The percentage is weight over habitual weight × 100 to one decimal: 66 of 70 is 94.2857, so
    // 94.3. The whole-part test only decides whether to divide, and the division then uses 1.5
    // itself.
    const HabitualCase cases[] = {
        {"72 kg of a habitual 80", 72, 80, 90.0},
        {"66 kg of a habitual 70", 66, 70, 94.3},
        {"33.3 kg of a habitual 40: 83.25, held a hair under in binary, goes up", 33.3, 40, 83.3},
        {"a habitual weight of 0 gives 0", 72, 0, 0},
        {"a habitual weight under 1 kg has no whole part", 72, 0.5, 0},
        {"the division uses the habitual weight as given", 3, 1.5, 200.0},
        {"a negative habitual weight wraps to a whole number above 0", 72, -80, -90.0},
    };
    for (const HabitualCase& c : cases)
        EXPECT_EQ(habitualWeightPercentage(c.weightKg, c.habitualWeightKg), c.percentage)
            << c.patient;
}

struct RatioCase {
    const char* patient;
    double waistCm;
    double hipCm;
    bool pregnant;
    std::optional<double> ratio;
};

TEST(WaistHipRatio, IsRoundedToTwoDecimalsWhenBothAreMeasuredOutsidePregnancy) {
    // 85 over 97 is 0.8763, so 0.88. The result is nullopt rather than 0 in pregnancy or when
    // either measure is 0 or below.
    const RatioCase cases[] = {
        {"waist 85, hip 97", 85, 97, false, 0.88},
        {"waist 100, hip 80", 100, 80, false, 1.25},
        {"waist 66, hip 80: 0.825, held a hair under in binary, goes up", 66, 80, false, 0.83},
        {"pregnant", 85, 97, true, std::nullopt},
        {"no waist", 0, 97, false, std::nullopt},
        {"no hip", 85, 0, false, std::nullopt},
        {"a negative hip", 85, -97, false, std::nullopt},
    };
    for (const RatioCase& c : cases)
        EXPECT_EQ(waistHipRatio(c.waistCm, c.hipCm, c.pregnant), c.ratio) << c.patient;
}

// Zero folds are added like any other fold, so a missing fold lowers the sum rather than voiding
// it.
TEST(SkinfoldSum, AddsTheFourFoldsUnroundedZerosIncluded) {
    EXPECT_EQ(skinfoldSum(10, 12, 15, 5), 42);
    EXPECT_EQ(skinfoldSum(0, 0, 0, 0), 0);
    EXPECT_EQ(skinfoldSum(0, 12, 0, 0), 12);
    EXPECT_DOUBLE_EQ(skinfoldSum(10.5, 12.25, 0, 4.5), 27.25);
}

struct ArmCase {
    const char* patient;
    double armCm;
    double tricepsMm;
    std::optional<double> area;
};

TEST(ArmMuscleArea, UsesThreePointOneFourOneSixAndRoundsToThreeDecimals) {
    // The expected values follow (arm − 3.1416 × triceps / 10)² / (4 × 3.1416). Arm 30 cm and 15
    // mm give (30 − 4.7124)² / 12.5664 = 50.887, and a zero arm or fold gives nullopt.
    const ArmCase cases[] = {
        {"arm 30 cm, triceps 15 mm: 50.8867...", 30, 15, 50.887},
        {"arm 25 cm, triceps 10 mm: 38.0212...", 25, 10, 38.021},
        {"no arm", 0, 15, std::nullopt},
        {"no triceps fold", 30, 0, std::nullopt},
    };
    for (const ArmCase& c : cases)
        EXPECT_EQ(armMuscleArea(c.armCm, c.tricepsMm), c.area) << c.patient;
}

}  // namespace
}  // namespace vitaplena
