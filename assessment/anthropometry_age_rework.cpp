#include "assessment/anthropometry_age_rework.h"

#include <cmath>
#include <optional>

#include "assessment/basal_energy.h"
#include "assessment/body_frame.h"
#include "assessment/body_indicators.h"
#include "record/record_model.h"
#include "xbase/expr/number_format.h"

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

void rework(double& field, double ruleThen, double ruleNow) {
    if (ruleGiven(field, ruleThen)) field = ruleNow;
}

double frameAt(const AnthropometryFields& page, uint32_t years, bool woman) {
    // An infant's age of 0 is below the adults' the frame is for.
    if (years == 0) return 0;
    const std::optional<BodyFrame> frame = bodyFrame(page.NALTURA, page.NMUNECA, years, woman);
    return frame ? static_cast<int>(*frame) : 0;
}

double fatMassOf(double fatPercent, double weightKg) {
    return xbase::expr::roundHalfAway(fatPercent * weightKg / 100, 1);
}

double excessOf(double fatPercent, IdealFatRange range, double weightKg) {
    return fatPercent > 0 ? excessFat(fatPercent, range, weightKg) : 0;
}

}  // namespace

RuleAge ruleAgeOf(const RecordModel& model) {
    return {!model.record().DNACIMIENTO.empty(), model.facts().NEDAD};
}

AgeRuleFigures ageRuleFigures(const AnthropometryFields& page, RuleAge age,
                              const AgeRuleInputs& inputs) {
    AgeRuleFigures figures;
    if (!age.known) return figures;
    if (page.NPESO > 0 && page.NALTURA > 0) {
        figures.NGEB = basalEnergy(page.NPESO, age.years, inputs.woman);
        figures.NIMC = bodyMassIndex(page.NPESO, page.NALTURA, age.years, inputs.pregnant);
    }
    figures.NTIPOCUERPO = frameAt(page, age.years, inputs.woman);
    const std::optional<double> fat =
        skinfoldTableFat(inputs.skinfoldFat,
                         {page.NBICIPITAL, page.NTRICIPITAL, page.NSUBESCAPULAR, page.NSUPRAILIACO},
                         page.NSUMPLIEGUES, age.years, inputs.woman);
    if (fat) {
        figures.tableFat = *fat;
        figures.NMGRASA = fatMassOf(*fat, page.NPESO);
        figures.NMMAGRA = page.NPESO - figures.NMGRASA;
    }
    figures.AIDEAL = PCTIDEAL(inputs.idealFat, {}, age.years, inputs.woman);
    figures.NEXCESOGRASA = excessOf(page.NPCTGRASACORP, figures.AIDEAL, page.NPESO);
    return figures;
}

void reworkForAge(AnthropometryFields& page, RuleAge before, RuleAge now,
                  const AgeRuleInputs& inputs) {
    const AgeRuleFigures then = ageRuleFigures(page, before, inputs);
    const AgeRuleFigures figures = ageRuleFigures(page, now, inputs);
    rework(page.NGEB, then.NGEB, figures.NGEB);
    rework(page.NIMC, then.NIMC, figures.NIMC);
    rework(page.NTIPOCUERPO, then.NTIPOCUERPO, figures.NTIPOCUERPO);
    rework(page.NPCTGRASACORP, then.tableFat, figures.tableFat);
    if (then.tableFat > 0 && sameFigure(page.NMGRASA, then.NMGRASA) &&
        sameFigure(page.NMMAGRA, then.NMMAGRA)) {
        page.NMGRASA = figures.NMGRASA;
        page.NMMAGRA = figures.NMMAGRA;
    }
    rework(page.NEXCESOGRASA, then.NEXCESOGRASA,
           excessOf(page.NPCTGRASACORP, figures.AIDEAL, page.NPESO));
    page.tableFat = figures.tableFat > 0 && sameFigure(page.NPCTGRASACORP, figures.tableFat)
                        ? figures.tableFat
                        : 0;
    page.AIDEAL = figures.AIDEAL;
    page.CPCTIDEALGRASA = idealFatText(page.AIDEAL);
}

}  // namespace vitaplena
