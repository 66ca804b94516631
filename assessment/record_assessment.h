#pragma once

#include <array>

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
    // The child's five percentile classes in the order of the children's
    // report fields PCTIMCEDAD, PCTPESOED, PCTESTEDAD, PCTCCEDAD and
    // PCTPESOEST (growthClasses): the weight, body-mass index, sex and age
    // of the window's facts, the height (NALTURA) and head circumference
    // (NCINTURA) of the anthropometric page, 0 for both without that page.
    // The age in months counts to that page's date (DFECHA); without it or
    // without a birth date, the age in years and today's month. Throws
    // xbase::Error when a reference table cannot be read.
    std::array<int, 5> DATOSNINOS();

    AssessmentReferences& references() { return references_; }

  private:
    RecordModel& model_;
    AssessmentReferences references_;
};

}  // namespace vitaplena
