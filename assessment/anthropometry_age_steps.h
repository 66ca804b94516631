#pragma once

#include <cstdint>
#include <vector>

#include "assessment/anthropometry_indicators.h"
#include "assessment/ideal_fat.h"
#include "assessment/skinfold_fat.h"

// The anthropometric page's steps that read the patient's age, at an age
// given: the page takes them at the window's age as the focus moves, and a
// mended birth date's rework at the ages before and after the mend, so the
// two keep one set of conditions.
namespace vitaplena {

// Whom the steps work for: the age in whole years, the sex, and whether
// she is pregnant.
struct RuleSubject {
    uint32_t years = 0;
    bool woman = false;
    bool pregnant = false;
};

// Basal energy and body-mass index (no index under 2 or in pregnancy).
void basalEnergyAndIndexAt(AnthropometryFields& page, const RuleSubject& subject);

// The frame from height and wrist, for an adult; the frame the page holds
// stays when the rule gives none (under 18, no height or no wrist), and so
// it does for an infant, whose age of 0 is below the adults'.
void frameAt(AnthropometryFields& page, const RuleSubject& subject);

// The % of body fat from the four-fold table for the page's sum, as its
// rule allows (skinfoldTableFat), kept in tableFat too. Otherwise a % the
// table gave (NPCTGRASACORP equal to tableFat) goes, with its excess, and
// any other % stays; tableFat becomes 0.
void skinfoldTableFatAt(AnthropometryFields& page, const RuleSubject& subject,
                        const std::vector<SkinfoldFatRow>& table);

// The ideal range of body fat from table into AIDEAL, and its text.
void idealRangeAt(AnthropometryFields& page, const RuleSubject& subject,
                  const std::vector<IdealFatRow>& table);

// The excess of the % the page holds over the range it keeps; the excess
// stays as it is while there is no %.
void excessOfHeldFat(AnthropometryFields& page);

}  // namespace vitaplena
