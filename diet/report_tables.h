#pragma once

#include <QString>

#include "diet/analysis_rows.h"
#include "xbase/date.h"

// The report tables the diet-analysis and diagnosis prints read, written for
// the patient shown and one report date: "ConsultaR1.DBF" (one row per
// analysis row), and the diagnosis, "ConsultaR2.DBF" for an adult or
// "ConsultaR3.DBF" for a minor (the energy page's minor mode, LMENOR). A row
// once there is updated in place; a new one gets the patient and date.
namespace vitaplena {

class RecordModel;
class RecordAssessment;

// What ACTREPORTES writes besides the analysis rows.
enum class DiagnosisRows { Skip, Write };

// ACTREPORTES: rows, computed for this patient and date, into ConsultaR1;
// with DiagnosisRows::Write, the diagnosis row as the pages hold it now:
// the adult's measures, laboratory values, healthy weight (healthyWeight on
// the gynaecology page's DFUM and date), ideal fat range (PCTIDEAL) and four
// classes; the minor's age text (12 characters), measures, IMC from 2 years
// or else CIRCCEF, MENOR2A, laboratory values and percentiles (DATOSNINOS).
// Before anything is written every stored row it would change is locked:
// one held by another station throws RecordInUseError with
// recordInUseMessage() and nothing is written. REQUIRES: a patient shown (NNUMPAC > 0) whose row
// the caller holds, so no row goes under a number another station deleted
// meanwhile; a date.
// Throws xbase::Error when the tables cannot be written.
void ACTREPORTES(RecordModel& model, RecordAssessment& assessment, xbase::Date date,
                 const AnalysisRows& rows, DiagnosisRows diagnosis);

// True when the diagnosis table of the patient shown (by LMENOR) has a row
// of date: what a diagnosis print of a past date has to show.
bool hasDiagnosisRow(RecordModel& model, xbase::Date date);

// Told when a past date's diagnosis has no stored rows to print.
QString noDiagnosisRowsMessage(xbase::Date date);

}  // namespace vitaplena
