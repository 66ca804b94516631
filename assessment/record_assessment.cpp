#include "assessment/record_assessment.h"

#include "assessment/skinfold_fat.h"
#include "record/record_model.h"

namespace vitaplena {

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

}  // namespace vitaplena
