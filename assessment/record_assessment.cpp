/*
 * Connects the record window's model to the reference lookups. Each method reads the patient's
 * facts from the model and passes them, with the tables held by references_, to the free functions
 * of the same name. DATOSNINOS also takes height, head circumference and date from the
 * anthropometric page, then computes the age in months and the percentile classes.
 */
#include "assessment/record_assessment.h"

#include "assessment/age_in_months.h"
#include "assessment/growth_classes.h"
#include "assessment/skinfold_fat.h"
#include "controls/valor.h"
#include "record/record_model.h"

namespace vitaplena {
namespace {

// The page whose measurements the growth percentiles take.
constexpr const char* kAnthropometry = "EVANTROPOMETRICA";

}  // namespace

// The model's tables are handed once to references_, which keeps the read tables for later calls.
RecordAssessment::RecordAssessment(RecordModel& model)
    : model_(model), references_(model.tables()) {}

double RecordAssessment::PCTGRASA(double skinfoldSumMm) {
    const PatientFacts& facts = model_.facts();
    return vitaplena::PCTGRASA(references_.skinfoldFat(), skinfoldSumMm, facts.NEDAD,
                               facts.LESMUJER);
}

IdealFatRange RecordAssessment::PCTIDEAL(IdealFatRange given) {
    const PatientFacts& facts = model_.facts();
    return vitaplena::PCTIDEAL(references_.idealFat(), given, facts.NEDAD, facts.LESMUJER);
}

std::array<int, 5> RecordAssessment::DATOSNINOS() {
    const PatientFacts& facts = model_.facts();
    GrowthMeasures child;
    child.isGirl = facts.LESMUJER;
    child.bodyMassIndex = facts.NIMC;
    child.weightKg = facts.NPESO;
    xbase::Date pageDate;
    // Without that page, height and head circumference stay 0, so their classes come out 0, and
    // the date stays default-constructed.
    if (const DatedSection* page = model_.section(kAnthropometry)) {
        child.heightCm = VALORF(page->page().value(QStringLiteral("NALTURA")));
        child.headCircumferenceCm = VALORF(page->page().value(QStringLiteral("NCINTURA")));
        pageDate = page->page().DFECHA;
    }
    // The age uses the page's date when there is one and today's date from the section context
    // otherwise, with the age in years as fallback.
    child.months = growthAgeInMonths(model_.record().DNACIMIENTO, pageDate,
                                     model_.sectionContext().today, facts.NEDAD);
    const GrowthClasses classes = growthClasses(child, references_.growth());
    // The array follows GrowthClasses' field order, the order of the report fields.
    return {classes.bmiForAge, classes.weightForAge, classes.heightForAge,
            classes.headCircumferenceForAge, classes.weightForHeight};
}

}  // namespace vitaplena
