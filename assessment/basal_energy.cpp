/*
 * Computes the Schofield basal energy. The first age band whose upper limit exceeds the age
 * supplies the sex's slope and intercept, and past the last band the elder coefficients apply.
 */
#include "assessment/basal_energy.h"

#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

struct AgeBand {
    uint32_t belowAge;  // the first age past the band
    SchofieldCoefficients woman;
    SchofieldCoefficients man;
};

constexpr AgeBand kBands[] = {
    {3, {58.317, -31.1}, {59.512, -30.4}},  {10, {20.315, 485.9}, {22.706, 504.3}},
    {18, {13.384, 692.6}, {17.686, 658.2}}, {30, {14.818, 486.6}, {15.057, 692.2}},
    {60, {8.126, 845.6}, {11.472, 873.1}},
};

constexpr SchofieldCoefficients kElderWoman{9.082, 658.5};
constexpr SchofieldCoefficients kElderMan{11.711, 587.7};

}  // namespace

QString missingBirthDateMessage() {
    return QStringLiteral("Falta la fecha de Nacimiento y Sexo para poder realizar los cálculos");
}

SchofieldCoefficients schofieldCoefficients(uint32_t ageYears, bool woman) {
    // The bands are in ascending order, so the first match is the patient's band: an age of 10
    // skips the band ending at 10 and lands in the one ending at 18.
    for (const AgeBand& band : kBands)
        if (ageYears < band.belowAge) return woman ? band.woman : band.man;
    return woman ? kElderWoman : kElderMan;
}

double basalEnergy(double weightKg, uint32_t ageYears, bool woman) {
    const SchofieldCoefficients c = schofieldCoefficients(ageYears, woman);
    // A woman of 25 weighing 60 kg gets 14.818 × 60 + 486.6 = 1375.68, rounded to 1376 kcal.
    return xbase::expr::roundHalfAway(c.perKilogram * weightKg + c.constant, 0);
}

}  // namespace vitaplena
