/*
 * Connects the anthropometric page's fields to the age-dependent steps and the body indicator
 * functions, reading age, sex and pregnancy from the record model's facts and the reference tables
 * from lookups. EDITFOCUSCHANGE picks steps by control name; REVISACALCS copies the page into
 * AnthropometricValues, lets the review fill zeros, and copies the results back. Energy, index and
 * weight flow back into the model's facts only after a step has run with a birth date present, and
 * tableFat is kept so later steps can tell a table-given % from a typed one.
 */
#include "assessment/anthropometry_indicators.h"

#include <initializer_list>
#include <optional>

#include "assessment/anthropometry_age_rework.h"
#include "assessment/anthropometry_age_steps.h"
#include "assessment/body_indicators.h"
#include "assessment/body_indicators_review.h"
#include "assessment/record_assessment.h"
#include "record/record_model.h"

namespace vitaplena {
namespace {

// An empty optional leaves the field's current value, for indicators that give none on unusable
// inputs.
void keepIfComputed(double& field, std::optional<double> value) {
    if (value) field = *value;
}

// Exact, case-sensitive comparison of the control name against each name; an empty list gives
// false.
bool isOneOf(const QString& control, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (control == QLatin1String(name)) return true;
    }
    return false;
}

// Copies the fields the review reads; frame, wrist, water, impedance and tableFat are not part of
// it.
AnthropometricValues reviewValues(const AnthropometryFields& page) {
    AnthropometricValues values;
    values.NPESO = page.NPESO;
    values.NALTURA = page.NALTURA;
    values.NCINTURA = page.NCINTURA;
    values.NCADERA = page.NCADERA;
    values.NBRAZO = page.NBRAZO;
    values.NBICIPITAL = page.NBICIPITAL;
    values.NTRICIPITAL = page.NTRICIPITAL;
    values.NSUBESCAPULAR = page.NSUBESCAPULAR;
    values.NSUPRAILIACO = page.NSUPRAILIACO;
    values.NSUMPLIEGUES = page.NSUMPLIEGUES;
    values.NPCTGRASACORP = page.NPCTGRASACORP;
    values.NPCTPESOHAB = page.NPCTPESOHAB;
    values.NIMC = page.NIMC;
    values.NGEB = page.NGEB;
    values.NAMB = page.NAMB;
    values.NICC = page.NICC;
    values.NMGRASA = page.NMGRASA;
    values.NMMAGRA = page.NMMAGRA;
    values.NEXCESOGRASA = page.NEXCESOGRASA;
    values.AIDEAL = page.AIDEAL;
    values.CPCTIDEALGRASA = page.CPCTIDEALGRASA;
    return values;
}

// Writes back only computed indicators; weight, height, girths and the four folds are never
// changed by the review.
void takeReview(AnthropometryFields& page, const AnthropometricValues& values) {
    page.NSUMPLIEGUES = values.NSUMPLIEGUES;
    page.NPCTGRASACORP = values.NPCTGRASACORP;
    page.NPCTPESOHAB = values.NPCTPESOHAB;
    page.NIMC = values.NIMC;
    page.NGEB = values.NGEB;
    page.NAMB = values.NAMB;
    page.NICC = values.NICC;
    page.NMGRASA = values.NMGRASA;
    page.NMMAGRA = values.NMMAGRA;
    page.NEXCESOGRASA = values.NEXCESOGRASA;
    page.AIDEAL = values.AIDEAL;
    page.CPCTIDEALGRASA = values.CPCTIDEALGRASA;
}

}  // namespace

AnthropometryIndicators::AnthropometryIndicators(RecordModel& model, RecordAssessment& lookups)
    : model_(model), lookups_(lookups) {}

bool AnthropometryIndicators::birthDateMissing() const {
    return model_.record().DNACIMIENTO.empty();
}

RuleSubject AnthropometryIndicators::subject() const {
    const PatientFacts& facts = model_.facts();
    return {facts.NEDAD, facts.LESMUJER, facts.LEMBARAZO};
}

bool AnthropometryIndicators::CALCIMCYGEB(AnthropometryFields& page) {
    if (birthDateMissing()) return true;
    PatientFacts& facts = model_.facts();
    basalEnergyAndIndexAt(page, subject());
    // Copied unconditionally, so a 0 index (under 2 or pregnant) also replaces the facts' index.
    facts.NGEB = page.NGEB;
    facts.NIMC = page.NIMC;
    return false;
}

bool AnthropometryIndicators::CALCCOMPLEXION(AnthropometryFields& page) {
    if (birthDateMissing()) return true;
    frameAt(page, subject());
    return false;
}

void AnthropometryIndicators::CALCPCTPESOHAB(AnthropometryFields& page) const {
    page.NPCTPESOHAB = habitualWeightPercentage(page.NPESO, model_.record().NPESOHABITUAL);
}

void AnthropometryIndicators::CALCICC(AnthropometryFields& page) const {
    keepIfComputed(page.NICC, waistHipRatio(page.NCINTURA, page.NCADERA, model_.facts().LEMBARAZO));
}

void AnthropometryIndicators::CALCAMB(AnthropometryFields& page) const {
    keepIfComputed(page.NAMB, armMuscleArea(page.NBRAZO, page.NTRICIPITAL));
}

void AnthropometryIndicators::CALCPLIEGUES(AnthropometryFields& page) const {
    page.NSUMPLIEGUES =
        skinfoldSum(page.NBICIPITAL, page.NTRICIPITAL, page.NSUBESCAPULAR, page.NSUPRAILIACO);
}

void AnthropometryIndicators::GETIDEAL(AnthropometryFields& page) {
    idealRangeAt(page, subject(), lookups_.references().idealFat());
}

void AnthropometryIndicators::CALCEXCESO(AnthropometryFields& page) const {
    // Unlike excessOfHeldFat, this writes the excess even when the page holds no %.
    page.NEXCESOGRASA = excessFat(page.NPCTGRASACORP, page.AIDEAL, page.NPESO);
}

void AnthropometryIndicators::takeSkinfoldTableFat(AnthropometryFields& page) {
    skinfoldTableFatAt(page, subject(), lookups_.references().skinfoldFat());
}

void AnthropometryIndicators::reworkForAge(AnthropometryFields& page, RuleAge before) {
    // before must be the age taken before the birth date changed; ruleAgeOf gives the age now.
    if (birthDateMissing()) return;
    PatientFacts& facts = model_.facts();
    AssessmentReferences& references = lookups_.references();
    vitaplena::reworkForAge(
        page, before, ruleAgeOf(model_),
        {facts.LESMUJER, facts.LEMBARAZO, references.skinfoldFat(), references.idealFat()});
    // Without both weight and height the energy step did not run, so the facts keep their values.
    if (page.NPESO <= 0 || page.NALTURA <= 0) return;
    facts.NPESO = page.NPESO;
    facts.NGEB = page.NGEB;
    facts.NIMC = page.NIMC;
}

// Order matters: the sum feeds the table lookup, and the table's % and the new range feed the
// excess.
void AnthropometryIndicators::skinfoldChain(AnthropometryFields& page) {
    CALCPLIEGUES(page);
    takeSkinfoldTableFat(page);
    GETIDEAL(page);
    excessOfHeldFat(page);
}

bool AnthropometryIndicators::EDITFOCUSCHANGE(const QString& control, AnthropometryFields& page) {
    bool missing = false;
    // The weight reaches the facts before energy and index are computed, even when the birth date
    // is missing.
    if (isOneOf(control, {"NPESO", "NALTURA"}) && page.NPESO > 0 && page.NALTURA > 0) {
        model_.facts().NPESO = page.NPESO;
        // ORed so that one true from any step survives to the return.
        missing = CALCIMCYGEB(page) || missing;
    }
    if (control == QLatin1String("NMUNECA") && page.NMUNECA > 0)
        missing = CALCCOMPLEXION(page) || missing;
    // Without a habitual weight the percentage becomes 0 rather than stay.
    if (control == QLatin1String("NPESO")) CALCPCTPESOHAB(page);
    if (isOneOf(control, {"NCINTURA", "NCADERA"})) CALCICC(page);
    if (isOneOf(control, {"NBRAZO", "NTRICIPITAL"})) CALCAMB(page);
    // Triceps matches both this and the arm-area rule above, so both run.
    if (isOneOf(control, {"NBICIPITAL", "NTRICIPITAL", "NSUBESCAPULAR", "NSUPRAILIACO"}))
        skinfoldChain(page);
    if (control == QLatin1String("NPCTGRASACORP")) excessOfHeldFat(page);
    return missing;
}

bool AnthropometryIndicators::REVISACALCS(AnthropometryFields& page) {
    const PatientFacts& facts = model_.facts();
    // Kept to detect a % the review filled where the field was empty.
    const double fatBefore = page.NPCTGRASACORP;
    AnthropometricValues values = reviewValues(page);
    // The review gets age, sex, pregnancy, habitual weight and whether a birth date exists, and
    // reports the missing box itself.
    const bool birthDateMissing = vitaplena::REVISACALCS(
        values,
        {facts.NEDAD, facts.LESMUJER, facts.LEMBARAZO, model_.record().NPESOHABITUAL,
         !model_.record().DNACIMIENTO.empty()},
        lookups_.references().skinfoldFat(), lookups_.references().idealFat());
    takeReview(page, values);
    // The review fills a missing % from the skinfold table only.
    if (fatBefore == 0 && page.NPCTGRASACORP > 0) page.tableFat = page.NPCTGRASACORP;
    if (birthDateMissing) return true;
    model_.facts().NGEB = page.NGEB;
    model_.facts().NIMC = page.NIMC;
    return false;
}

}  // namespace vitaplena
