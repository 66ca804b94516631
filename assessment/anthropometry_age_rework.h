#pragma once

#include <cstdint>
#include <vector>

#include "assessment/anthropometry_indicators.h"
#include "assessment/ideal_fat.h"
#include "assessment/skinfold_fat.h"
#include "xbase/date.h"

// An evaluation's figures that the patient's age enters, worked out again
// when a mended birth date changes that age: only those a rule gave.
namespace vitaplena {

class RecordModel;

// The age the anthropometric rules read: none without a birth date, else
// the window's age today in whole years (no rule of the evaluation reads
// months; its layout by days is taken anew on every change anyway).
struct RuleAge {
    bool known = false;
    uint32_t years = 0;
    bool operator==(const RuleAge&) const = default;
};

// The age the rules read for model's patient today.
RuleAge ruleAgeOf(const RecordModel& model);
// The age the rules read for one born on birth, as of today.
RuleAge ruleAgeOn(xbase::Date birth, xbase::Date today);

// What the rules read besides the age and the measurements.
struct AgeRuleInputs {
    bool woman = false;
    bool pregnant = false;
    const std::vector<SkinfoldFatRow>& skinfoldFat;
    const std::vector<IdealFatRow>& idealFat;
};

// What the page's steps give at age from the page's measurements: basal
// energy and body-mass index (with a weight and a height), the frame (an
// adult's height and wrist), the skinfold table's % of body fat
// (skinfoldTableFat), the ideal range, and the excess of the page's % over
// it. A rule that gives none at age gives 0 (the empty field). Fat and lean
// mass are none of them: only the user and an analyser fill those in.
struct AgeRuleFigures {
    double NGEB = 0;
    double NIMC = 0;
    double NTIPOCUERPO = 0;
    double tableFat = 0;
    IdealFatRange AIDEAL{};
    double NEXCESOGRASA = 0;
};
AgeRuleFigures ageRuleFigures(const AnthropometryFields& page, RuleAge age,
                              const AgeRuleInputs& inputs);

// The figures of page the rules gave at before, each known by being what
// its rule gives there or by being empty, are taken through the page's own
// steps at now (anthropometry_age_steps.h): a figure now's rule gives none
// for goes where the page's step lets it go (a % the table gave, with its
// excess) and stays where the step keeps it (the frame). A figure the user
// typed or chose, or an analyser gave, stays; so do fat and lean mass. The
// excess is of the % the page then keeps. The ideal range and its text
// become now's, and tableFat the table's % while the page holds it.
// Nothing without an age now.
void reworkForAge(AnthropometryFields& page, RuleAge before, RuleAge now,
                  const AgeRuleInputs& inputs);

}  // namespace vitaplena
