/*
 * Fills the zero indicators of an anthropometric page in three passes: energy and index, then
 * simple measures, then fat. The order matters because the fat pass reads the skinfold sum that
 * the measures pass may just have filled.
 */
#include "assessment/body_indicators_review.h"

#include <optional>

#include "assessment/basal_energy.h"
#include "assessment/body_indicators.h"
#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

// A nullopt from a calculator leaves the field as it was rather than zeroing it.
void keepIfComputed(double& field, std::optional<double> value) {
    if (value) field = *value;
}

// Returns true when the birth date is missing and nothing was computed. An
// age of 0 is a baby's, who has a basal energy like anyone.
bool fillEnergyAndIndex(AnthropometricValues& page, const BodyReviewFacts& patient) {
    // Without both a weight and a height nothing is due, so the missing-birth-date result stays
    // false even for a patient without a birth date.
    if (page.NPESO <= 0 || page.NALTURA <= 0) return false;
    // If only one of the two is 0, both are recomputed, which overwrites the one already present.
    if (page.NIMC != 0 && page.NGEB != 0) return false;
    if (!patient.hasBirthDate) return true;
    page.NGEB = basalEnergy(page.NPESO, patient.NEDAD, patient.LESMUJER);
    page.NIMC = bodyMassIndex(page.NPESO, page.NALTURA, patient.NEDAD, patient.LEMBARAZO);
    return false;
}

void fillMeasures(AnthropometricValues& page, const BodyReviewFacts& patient) {
    // With no habitual weight the percentage is forced to 0. A negative habitual weight passes
    // hasHabitualWeight but fails the > 0 test, so the field keeps its value.
    if (!hasHabitualWeight(patient.NPESOHABITUAL))
        page.NPCTPESOHAB = 0;
    else if (page.NPESO > 0 && patient.NPESOHABITUAL > 0 && page.NPCTPESOHAB <= 0)
        page.NPCTPESOHAB = habitualWeightPercentage(page.NPESO, patient.NPESOHABITUAL);
    if (page.NICC == 0)
        keepIfComputed(page.NICC, waistHipRatio(page.NCINTURA, page.NCADERA, patient.LEMBARAZO));
    if (page.NAMB == 0) keepIfComputed(page.NAMB, armMuscleArea(page.NBRAZO, page.NTRICIPITAL));
    // The sum is taken even when all four skinfolds are 0, which leaves it at 0.
    if (page.NSUMPLIEGUES == 0)
        page.NSUMPLIEGUES =
            skinfoldSum(page.NBICIPITAL, page.NTRICIPITAL, page.NSUBESCAPULAR, page.NSUPRAILIACO);
}

void fillFat(AnthropometricValues& page, const BodyReviewFacts& patient,
             const std::vector<SkinfoldFatRow>& skinfoldFat,
             const std::vector<IdealFatRow>& idealFat) {
    if (page.NSUMPLIEGUES > 0 && page.NPCTGRASACORP == 0)
        keepIfComputed(page.NPCTGRASACORP,
                       skinfoldTableFat(skinfoldFat,
                                        {page.NBICIPITAL, page.NTRICIPITAL, page.NSUBESCAPULAR,
                                         page.NSUPRAILIACO},
                                        page.NSUMPLIEGUES, patient.NEDAD, patient.LESMUJER));
    // The range is looked up again when either bound is 0 or its text is blank, and the text is
    // always rebuilt from the new range.
    if (page.AIDEAL.lower == 0 || page.AIDEAL.upper == 0 ||
        page.CPCTIDEALGRASA.trimmed().isEmpty()) {
        page.AIDEAL = PCTIDEAL(idealFat, {}, patient.NEDAD, patient.LESMUJER);
        page.CPCTIDEALGRASA = idealFatText(page.AIDEAL);
    }
    // Without a % of body fat, the excess fat and both masses keep their values.
    if (page.NPCTGRASACORP <= 0) return;
    page.NEXCESOGRASA = excessFat(page.NPCTGRASACORP, page.AIDEAL, page.NPESO);
    // An existing fat mass also leaves the lean mass untouched, so the two are only ever derived
    // together.
    if (page.NMGRASA != 0) return;
    // 25 % of 80 kg gives a fat mass of 20.0 and a lean mass of 60.0.
    page.NMGRASA = xbase::expr::roundHalfAway(page.NPCTGRASACORP * page.NPESO / 100, 1);
    page.NMMAGRA = page.NPESO - page.NMGRASA;
}

}  // namespace

bool REVISACALCS(AnthropometricValues& page, const BodyReviewFacts& patient,
                 const std::vector<SkinfoldFatRow>& skinfoldFat,
                 const std::vector<IdealFatRow>& idealFat) {
    const bool ageMissing = fillEnergyAndIndex(page, patient);
    fillMeasures(page, patient);
    fillFat(page, patient, skinfoldFat, idealFat);
    return ageMissing;
}

}  // namespace vitaplena
