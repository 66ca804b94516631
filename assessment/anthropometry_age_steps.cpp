/*
 * Applies the age-dependent anthropometric rules for one given subject, each step writing its
 * results straight into the page's fields. The skinfold step keeps tableFat in step with any % it
 * wrote, so a later call can tell a table-given % from a typed one. The excess step reads whatever
 * % and range the earlier steps left, so it belongs after them.
 */
#include "assessment/anthropometry_age_steps.h"

#include <optional>

#include "assessment/basal_energy.h"
#include "assessment/body_frame.h"
#include "assessment/body_indicators.h"

namespace vitaplena {

void basalEnergyAndIndexAt(AnthropometryFields& page, const RuleSubject& subject) {
    page.NGEB = basalEnergy(page.NPESO, subject.years, subject.woman);
    page.NIMC = bodyMassIndex(page.NPESO, page.NALTURA, subject.years, subject.pregnant);
}

void frameAt(AnthropometryFields& page, const RuleSubject& subject) {
    if (subject.years == 0) return;
    const std::optional<BodyFrame> frame =
        bodyFrame(page.NALTURA, page.NMUNECA, subject.years, subject.woman);
    // The frame enum is stored as its number in the double field.
    if (frame) page.NTIPOCUERPO = static_cast<int>(*frame);
}

void skinfoldTableFatAt(AnthropometryFields& page, const RuleSubject& subject,
                        const std::vector<SkinfoldFatRow>& table) {
    const std::optional<double> fat = skinfoldTableFat(
        table, {page.NBICIPITAL, page.NTRICIPITAL, page.NSUBESCAPULAR, page.NSUPRAILIACO},
        page.NSUMPLIEGUES, subject.years, subject.woman);
    if (fat) {
        page.NPCTGRASACORP = *fat;
        page.tableFat = *fat;
        return;
    }
    // A figure the table gave for other folds, or at another age, would be
    // saved as this one's.
    if (page.tableFat > 0 && page.NPCTGRASACORP == page.tableFat) {
        page.NPCTGRASACORP = 0;
        page.NEXCESOGRASA = 0;
    }
    // Cleared even when a typed % stayed, so tableFat no longer marks that % as the table's.
    page.tableFat = 0;
}

void idealRangeAt(AnthropometryFields& page, const RuleSubject& subject,
                  const std::vector<IdealFatRow>& table) {
    page.AIDEAL = PCTIDEAL(table, {}, subject.years, subject.woman);
    page.CPCTIDEALGRASA = idealFatText(page.AIDEAL);
}

void excessOfHeldFat(AnthropometryFields& page) {
    if (page.NPCTGRASACORP > 0)
        page.NEXCESOGRASA = excessFat(page.NPCTGRASACORP, page.AIDEAL, page.NPESO);
}

}  // namespace vitaplena
