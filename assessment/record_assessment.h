#pragma once

#include "assessment/assessment_references.h"
#include "assessment/ideal_fat.h"

namespace vitaplena {

class RecordModel;

// The record window's look-ups for the patient shown, with the shipped
// reference tables read once for the window's life: what the anthropometric
// page computes with and what the clinical report asks of the record. They
// live here, not in the record window, because the record sits below the
// assessment.
class RecordAssessment {
  public:
    // REQUIRES: model outlives this object and keeps its tables open.
    explicit RecordAssessment(RecordModel& model);

    // The % of body fat for a skinfold sum in mm, by the patient's sex and
    // age; 0 when "GrasaPliegue.DBF" has no row for it.
    double PCTGRASA(double skinfoldSumMm);
    // given itself when its lower bound is above 0, else the patient's ideal
    // range of body fat from "GrasaIdeal.DBF", {0, 0} when none is known.
    IdealFatRange PCTIDEAL(IdealFatRange given);

    AssessmentReferences& references() { return references_; }

  private:
    RecordModel& model_;
    AssessmentReferences references_;
};

}  // namespace vitaplena
