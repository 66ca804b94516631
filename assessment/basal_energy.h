#pragma once

#include <QString>
#include <cstdint>

// The basal energy of the anthropometric page by the Schofield equations:
// a line in the weight whose slope and intercept depend on the sex and the
// age band.
namespace vitaplena {

struct SchofieldCoefficients {
    double perKilogram;  // a, kcal per kg of weight
    double constant;     // b, kcal
};

// The box the page shows instead of computing the basal energy or the body
// frame when the patient's birth date is missing.
QString missingBirthDateMessage();

// The coefficients for `ageYears` whole years (bands below 3, 3 to 9, 10 to
// 17, 18 to 29, 30 to 59, 60 and over) and the sex. An age of 0, a baby
// under one, falls in the first band.
SchofieldCoefficients schofieldCoefficients(uint32_t ageYears, bool woman);

// a × weight + b, rounded to a whole number of kcal per day.
double basalEnergy(double weightKg, uint32_t ageYears, bool woman);

}  // namespace vitaplena
