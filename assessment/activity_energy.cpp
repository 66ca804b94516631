/*
 * Small rules of the adult energy page: the basal energy the page works with, the activity energy,
 * the pregnancy or lactation extra, the body-mass-index correction and their total. Each function
 * reads only its arguments; the page combines their results in an AdultEnergy for totalEnergy.
 */
#include "assessment/activity_energy.h"

#include "xbase/expr/number_format.h"

namespace vitaplena {

double basalEnergyOnPage(double pageBasalEnergy, double recordBasalEnergy) {
    return pageBasalEnergy == 0 ? recordBasalEnergy : pageBasalEnergy;
}

double activityEnergy(double basalEnergy, double coefficient) {
    // For example, a basal energy of 1234 with coefficient 0.2 gives 246.8, stored as 247.
    return xbase::expr::roundHalfAway(basalEnergy * coefficient, 0);
}

double pregnancyExtra(double currentExtra, bool pregnant, bool lactating) {
    if (currentExtra != 0) return currentExtra;
    if (lactating) return 500;
    if (pregnant) return 300;
    return currentExtra;
}

std::optional<BmiCorrection> bmiCorrection(double ageYears, double bodyMassIndex, bool pregnant) {
    if (ageYears < 18) return std::nullopt;
    // The index is tested first, so an index of 25 or more gives -500 even during pregnancy.
    if (bodyMassIndex >= 25) return BmiCorrection{-500, CorrectionColour::Red};
    if (bodyMassIndex < 19 && !pregnant) return BmiCorrection{200, CorrectionColour::Green};
    return BmiCorrection{0, CorrectionColour::Black};
}

double totalEnergy(const AdultEnergy& energy) {
    return energy.basal + energy.activity + energy.pregnancy + energy.bmiCorrection +
           energy.adjustment;
}

bool totalReplacesRecordTotal(double total) {
    return total > 0;
}

}  // namespace vitaplena
