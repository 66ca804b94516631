#pragma once

#include <cstdint>
#include <optional>

// The anthropometric page's indicators that need no reference table. Each
// is a pure function of the page's values; a result of std::nullopt means
// the page leaves its field as it was.
namespace vitaplena {

// Weight / (height in metres)², rounded to 1 decimal. 0 below 2 years of
// age, in pregnancy, and without a positive height (the analyser import may
// run it before a height is known). Never fails.
double bodyMassIndex(double weightKg, double heightCm, uint32_t ageYears, bool pregnant);

// Whether the patient has a habitual weight: taken as a whole number the
// record's way (whole part, a negative one wrapping to a large unsigned
// number), it is above 0.
bool hasHabitualWeight(double habitualWeightKg);

// 100 × weight / habitual weight, rounded to 1 decimal, with a habitual
// weight; 0 without one, so no percentage of another patient's or an
// earlier weight stays shown. The division uses the habitual weight as
// given.
double habitualWeightPercentage(double weightKg, double habitualWeightKg);

// Waist / hip, rounded to 2 decimals, when both are above 0 and the patient
// is not pregnant; nullopt otherwise.
std::optional<double> waistHipRatio(double waistCm, double hipCm, bool pregnant);

// The sum of the four skinfolds in mm, unrounded, zeros included.
double skinfoldSum(double bicepsMm, double tricepsMm, double subscapularMm, double suprailiacMm);

// Arm muscle area in cm²: (arm − 3.1416 × triceps in cm)² / (4 × 3.1416),
// rounded to 3 decimals, when both are above 0; nullopt otherwise. The
// constant is 3.1416, not π, so that stored values agree.
std::optional<double> armMuscleArea(double armCm, double tricepsMm);

}  // namespace vitaplena
