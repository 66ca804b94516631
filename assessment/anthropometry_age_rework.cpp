#include "assessment/anthropometry_age_rework.h"

#include <cmath>

#include "assessment/anthropometry_age_steps.h"
#include "record/patient_age.h"
#include "record/record_model.h"

namespace vitaplena {
namespace {

// The fields keep at most three decimals of what a rule gave.
bool sameFigure(double a, double b) {
    return std::abs(a - b) < 0.0005;
}

// An empty field holds nothing of the user's: the rule may fill it.
bool ruleGiven(double shown, double ruleThen) {
    return shown == 0 || sameFigure(shown, ruleThen);
}

void rework(double& field, double ruleThen, double worked) {
    if (ruleGiven(field, ruleThen)) field = worked;
}

RuleSubject subjectAt(uint32_t years, const AgeRuleInputs& inputs) {
    return {years, inputs.woman, inputs.pregnant};
}

// The steps at subject on the page's measurements, with what they fill in
// taken as the page holds it; the table's % only where the rule gave the
// page's at before.
AnthropometryFields workedAt(const AnthropometryFields& page, const RuleSubject& subject,
                             const AgeRuleFigures& then, const AgeRuleInputs& inputs) {
    AnthropometryFields worked = page;
    if (page.NPESO > 0 && page.NALTURA > 0) basalEnergyAndIndexAt(worked, subject);
    frameAt(worked, subject);
    worked.tableFat = 0;
    if (ruleGiven(page.NPCTGRASACORP, then.tableFat)) {
        worked.tableFat = then.tableFat;
        skinfoldTableFatAt(worked, subject, inputs.skinfoldFat);
    }
    idealRangeAt(worked, subject, inputs.idealFat);
    excessOfHeldFat(worked);
    return worked;
}

}  // namespace

RuleAge ruleAgeOf(const RecordModel& model) {
    return {!model.record().DNACIMIENTO.empty(), model.facts().NEDAD};
}

RuleAge ruleAgeOn(xbase::Date birth, xbase::Date today) {
    return {!birth.empty(), NEDAD(patientAge(birth, today))};
}

AgeRuleFigures ageRuleFigures(const AnthropometryFields& page, RuleAge age,
                              const AgeRuleInputs& inputs) {
    AgeRuleFigures figures;
    if (!age.known) return figures;
    const RuleSubject subject = subjectAt(age.years, inputs);
    // Each step from an empty field: what its rule gives, or nothing.
    AnthropometryFields given = page;
    given.NGEB = 0;
    given.NIMC = 0;
    given.NTIPOCUERPO = 0;
    given.NPCTGRASACORP = 0;
    given.tableFat = 0;
    if (page.NPESO > 0 && page.NALTURA > 0) basalEnergyAndIndexAt(given, subject);
    frameAt(given, subject);
    skinfoldTableFatAt(given, subject, inputs.skinfoldFat);
    // The excess is of the % the page holds.
    AnthropometryFields held = page;
    held.NEXCESOGRASA = 0;
    idealRangeAt(held, subject, inputs.idealFat);
    excessOfHeldFat(held);
    return {given.NGEB,          given.NIMC,  given.NTIPOCUERPO,
            given.NPCTGRASACORP, held.AIDEAL, held.NEXCESOGRASA};
}

void reworkForAge(AnthropometryFields& page, RuleAge before, RuleAge now,
                  const AgeRuleInputs& inputs) {
    if (!now.known) return;
    const AgeRuleFigures then = ageRuleFigures(page, before, inputs);
    const AnthropometryFields worked = workedAt(page, subjectAt(now.years, inputs), then, inputs);
    rework(page.NGEB, then.NGEB, worked.NGEB);
    rework(page.NIMC, then.NIMC, worked.NIMC);
    rework(page.NTIPOCUERPO, then.NTIPOCUERPO, worked.NTIPOCUERPO);
    rework(page.NPCTGRASACORP, then.tableFat, worked.NPCTGRASACORP);
    rework(page.NEXCESOGRASA, then.NEXCESOGRASA, worked.NEXCESOGRASA);
    page.tableFat = worked.tableFat;
    page.AIDEAL = worked.AIDEAL;
    page.CPCTIDEALGRASA = worked.CPCTIDEALGRASA;
}

}  // namespace vitaplena
