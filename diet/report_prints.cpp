/*
 * Prepares the reports page's print jobs. prepareReport refuses a never-saved patient, holds the
 * patient's row, and hands off to the tab's builder. The builder writes the report tables through
 * ACTREPORTES when needed, then assembles the print name, job file, filter and variables. The
 * analysis is computed from the record's recalls and the guide stored for the date. A diagnosis of
 * a past date writes nothing and only checks that a diagnosis row exists.
 */
#include "diet/report_prints.h"

#include "diet/diet_analysis.h"
#include "diet/patient_print_name.h"
#include "diet/report_tables.h"
#include "diet/stored_guide.h"
#include "platform/report/report_filter.h"
#include "record/fact_copies.h"
#include "record/habits_texts.h"
#include "record/patient_row_hold.h"
#include "record/record_error.h"
#include "record/record_model.h"
#include "record/symptoms_text.h"
#include "shell/report_header_variables.h"

namespace vitaplena {
namespace {

const QString kOperation = QStringLiteral("Imprimir reporte");

// A page the model lacks leaves its texts default-constructed rather than failing.
HabitTexts habitTexts(const RecordModel& model) {
    HabitTexts texts;
    if (const DatedSection* habits = model.section("HABITOS")) {
        texts.Disfruta = DISFRUTA(habits->page());
        texts.Apetito = APETITO(habits->page());
        texts.Cuando = CUANDO(habits->page());
    }
    if (const DatedSection* symptoms = model.section("HABITOS2"))
        texts.Sintomas = SINTOMAS(symptoms->page());
    return texts;
}

DietAnalysis analysisOf(RecordModel& model, const AnalysisTemplate& rows,
                        const SettingsGlobals& settings, xbase::Date date) {
    const uint32_t patient = model.record().NNUMPAC;
    return analyseDiet(MRECORDAT(model), patient, date, settings.NPONDERACN, rows,
                       storedGuide(model.tables(), patient, date));
}

ReportJob dietAnalysisJob(RecordModel& model, RecordAssessment& assessment,
                          const AnalysisTemplate& rows, const SettingsGlobals& settings,
                          xbase::Date date) {
    const uint32_t patient = model.record().NNUMPAC;
    const DietAnalysis analysis = analysisOf(model, rows, settings, date);
    // Analysis rows are always written. The diagnosis row is written with them only when the date
    // is today.
    const bool today = date == model.sectionContext().today;
    ACTREPORTES(model, assessment, date, analysis.AANALISIS,
                today ? DiagnosisRows::Write : DiagnosisRows::Skip);
    report::ReportFilter filter;
    // The analysis filter matches cFecha as dtos text, while the diagnosis filter at the end of
    // diagnosisJob passes the Date itself to Fecha.
    filter.equal("Pacientes.Numero", static_cast<double>(patient))
        .equal("Consultar1.cFecha", QString::fromStdString(date.dtos()));
    return {patientPrintName(model, kDietAnalysisPrintName, date), QStringLiteral("ADieta.PRN"),
            QString::fromStdString(filter.text()),
            dietAnalysisVariables(settings, patient, date, model.facts().NEDAD, habitTexts(model),
                                  analysis)};
}

ReportJob diagnosisJob(RecordModel& model, RecordAssessment& assessment,
                       const AnalysisTemplate& rows, const SettingsGlobals& settings,
                       xbase::Date date) {
    const uint32_t patient = model.record().NNUMPAC;
    // Today recomputes the analysis and writes both the analysis rows and the diagnosis row.
    // Another date writes nothing and is refused when no diagnosis row was stored for it.
    if (date == model.sectionContext().today) {
        ACTREPORTES(model, assessment, date, analysisOf(model, rows, settings, date).AANALISIS,
                    DiagnosisRows::Write);
    } else if (!hasDiagnosisRow(model, date)) {
        throw RecordError(kOperation, noDiagnosisRowsMessage(date));
    }
    report::ReportFilter filter;
    filter.equal("Pacientes.Numero", static_cast<double>(patient))
        .equal(model.facts().LMENOR ? "Consultar3.Fecha" : "Consultar2.Fecha", date);
    std::vector<std::pair<QString, QVariant>> variables = reportHeaderVariables(settings);
    variables.emplace_back(QStringLiteral("NumPaciente"), static_cast<double>(patient));
    variables.emplace_back(QStringLiteral("cFecha"), QString::fromStdString(date.dtos()));
    return {patientPrintName(model, kDiagnosisPrintName, date), QStringLiteral("Diagnostico.PRN"),
            QString::fromStdString(filter.text()), std::move(variables)};
}

}  // namespace

QString reportFile(ReportTab tab, const RecordModel& model, const ReportNames& names) {
    // Any tab other than DietAnalysis is treated as the diagnosis.
    if (tab == ReportTab::DietAnalysis) return names.CRPTANALISIS;
    return model.facts().LMENOR ? names.CRPTNINOS : names.CRPTDIAGNOSTICO;
}

ReportJob prepareReport(ReportTab tab, RecordModel& model, RecordAssessment& assessment,
                        const AnalysisTemplate& rows, const SettingsGlobals& settings,
                        xbase::Date date) {
    // Number 0 is how an unsaved patient shows, so nothing is held or written for it.
    if (model.record().NNUMPAC == 0) throw RecordError(kOperation, reportsUnsavedPatientMessage());
    // The report rows go under the patient's number: while they are written a
    // deletion at another station waits, and a patient deleted there before
    // gets no rows under a number nobody holds, nor a past date's diagnosis
    // told as never stored.
    try {
        // The hold lives only inside the try block and is released when the job is returned.
        const PatientRowHold hold(model.tables().pacientes(), model.record().NNUMPAC,
                                  patientDeletedPrintMessage(), kOperation);
        if (tab == ReportTab::DietAnalysis)
            return dietAnalysisJob(model, assessment, rows, settings, date);
        return diagnosisJob(model, assessment, rows, settings, date);
    } catch (const RecordInUseError&) {
        throw RecordInUseError(kOperation, printInUseMessage());
    }
}

QString reportsUnsavedPatientMessage() {
    return QStringLiteral(
        "El paciente aún no se ha guardado: guárdelo con «Guardar» antes de imprimir sus "
        "reportes.");
}

QString reportsDateRefusedMessage(const QString& fault) {
    return QStringLiteral(
               "No se imprimió nada: %1. Corríjala, o déjela en blanco para los reportes de "
               "hoy.")
        .arg(fault);
}

QString reportsBirthDateRefusedMessage(const QString& fault) {
    return QStringLiteral(
               "No se imprimió nada: en Datos Personales, %1. Corríjala o déjela en blanco e "
               "imprima de nuevo.")
        .arg(fault);
}

}  // namespace vitaplena
