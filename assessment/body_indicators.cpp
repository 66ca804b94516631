/*
 * Holds pure calculators for the anthropometric indicators. Each checks its inputs, then rounds
 * half away from zero through the xBase helper to a fixed number of decimals.
 */
#include "assessment/body_indicators.h"

#include <cmath>

#include "controls/valor.h"
#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

using xbase::expr::roundHalfAway;

constexpr double kPi = 3.1416;

}  // namespace

double bodyMassIndex(double weightKg, double heightCm, uint32_t ageYears, bool pregnant) {
    if (ageYears < 2 || pregnant || heightCm <= 0) return 0;
    const double metres = heightCm / 100;
    // 70 kg at 175 cm gives 70 / 3.0625 = 22.857, stored as 22.9.
    return roundHalfAway(weightKg / (metres * metres), 1);
}

bool hasHabitualWeight(double habitualWeightKg) {
    // The record's whole-number reading: a negative weight counts as present.
    return VALOR(habitualWeightKg) != 0;
}

double habitualWeightPercentage(double weightKg, double habitualWeightKg) {
    if (!hasHabitualWeight(habitualWeightKg)) return 0;
    // 63 kg against a habitual weight of 70 kg gives 90.0.
    return roundHalfAway(100 * weightKg / habitualWeightKg, 1);
}

std::optional<double> waistHipRatio(double waistCm, double hipCm, bool pregnant) {
    if (waistCm <= 0 || hipCm <= 0 || pregnant) return std::nullopt;
    return roundHalfAway(waistCm / hipCm, 2);
}

double skinfoldSum(double bicepsMm, double tricepsMm, double subscapularMm, double suprailiacMm) {
    return bicepsMm + tricepsMm + subscapularMm + suprailiacMm;
}

std::optional<double> armMuscleArea(double armCm, double tricepsMm) {
    if (armCm <= 0 || tricepsMm <= 0) return std::nullopt;
    // The 0.1 turns the triceps skinfold from mm to cm. For example, arm 30 cm and triceps 10 mm
    // give (30 − 3.1416)² / 12.5664, about 57.405.
    const double fatRing = kPi * 0.1 * tricepsMm;
    const double muscle = armCm - fatRing;
    return roundHalfAway(muscle * muscle / (4 * kPi), 3);
}

}  // namespace vitaplena
