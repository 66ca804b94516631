#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "diet/analysis_rows.h"
#include "store/app_context.h"
#include "xbase/date.h"

// What the reports page's prints do apart from the widgets: which report
// definition a tab prints, the report tables written first, the filter and
// the variables handed to the report.
namespace vitaplena {

class RecordModel;
class RecordAssessment;

// The two tabs of the reports page: "Análisis de Dieta" and "Diagnóstico
// Clínico".
enum class ReportTab { DietAnalysis, Diagnosis };

// The definition a tab prints: CRPTANALISIS for the analysis; CRPTNINOS for a
// minor's diagnosis (the energy page's minor mode), else CRPTDIAGNOSTICO.
QString reportFile(ReportTab tab, const RecordModel& model, const ReportNames& names);

// What the report is handed: its name (patientPrintName), job file, filter and variables, in
// the order they are set.
struct ReportJob {
    QString name;
    QString jobFile;
    QString filter;
    std::vector<std::pair<QString, QVariant>> variables;
};

// Prepares the print of tab for the patient shown and date:
// - the analysis computes its rows from that date's recalls (weighted by
//   settings.NPONDERACN) and the guide stored for the date, and always
//   writes them; a print dated today writes the diagnosis row too;
//   filter on the patient and ConsultaR1's CFECHA; the 24 analysis
//   variables;
// - the diagnosis dated today writes the analysis rows and the diagnosis row
//   afresh; of another date, prints what is stored, refusing a date without
//   a diagnosis row (noDiagnosisRowsMessage); filter on the patient and
//   ConsultaR3's or ConsultaR2's FECHA; the six header variables,
//   "NumPaciente" and "cFecha".
// The patient's row is held (PatientRowHold) from the start to the return,
// so it is free again before the report opens.
// Throws RecordError with the Spanish message to show, nothing printed, for
// a patient never saved, a lock another station holds (RecordInUseError with
// printInUseMessage(), nothing written) or a date without a diagnosis;
// PatientGoneError with patientDeletedPrintMessage(), nothing written, for a
// patient another station deleted, whatever the tab and date; xbase::Error
// when the tables fail. REQUIRES: date is not empty.
ReportJob prepareReport(ReportTab tab, RecordModel& model, RecordAssessment& assessment,
                        const AnalysisTemplate& rows, const SettingsGlobals& settings,
                        xbase::Date date);

// Told when the patient shown was never saved: it has no reports yet.
QString reportsUnsavedPatientMessage();

// Told when the reports' date is typed wrong: nothing is printed. fault as
// recordDateFault gives it.
QString reportsDateRefusedMessage(const QString& fault);

// What a print of the reports tells of the birth date typed on the personal
// page that a save would refuse (fault as recordDateFault gives it): the
// reports read the age, which that date does not give.
QString reportsBirthDateRefusedMessage(const QString& fault);

}  // namespace vitaplena
