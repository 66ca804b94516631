/*
 * Builds what a recommendations print hands its report: a filter that picks the patient and the
 * consultation date, the variables for the patient, the date and the practice's header, and the
 * two texts told when there is nothing to print. The filter and the variables carry the date as
 * dtos text.
 */
#include "diet/windows/recommendation_print.h"

#include "platform/report/report_filter.h"
#include "platform/ui/date_text.h"
#include "shell/report_header_variables.h"

namespace vitaplena {

QString recommendationReportFilter(uint32_t patient, xbase::Date date) {
    report::ReportFilter filter;
    // The patient goes as a number and the date as dtos text, the same forms the variables below
    // give them.
    filter.equal("Pacientes.Numero", static_cast<double>(patient))
        .equal("Consulta10.cFecha", QString::fromStdString(date.dtos()));
    return QString::fromStdString(filter.text());
}

std::vector<std::pair<QString, QVariant>> recommendationReportVariables(
    const SettingsGlobals& settings, uint32_t patient, xbase::Date date) {
    ReportVariables variables{
        {QStringLiteral("NumPaciente"), static_cast<double>(patient)},
        {QStringLiteral("cFecha"), QString::fromStdString(date.dtos())},
    };
    const ReportVariables header = reportHeaderVariables(settings);
    // The header variables are appended after the two own ones, so "NumPaciente" and "cFecha"
    // always come first.
    variables.insert(variables.end(), header.begin(), header.end());
    return variables;
}

QString recommendationUnsavedPatientMessage() {
    return QStringLiteral(
        "El paciente aún no se ha guardado: guárdelo con «Guardar» antes de imprimir "
        "sus recomendaciones.");
}

QString recommendationNotStoredMessage(xbase::Date date) {
    // The date is shown through ui::dateText, the form the user reads, not the yyyymmdd text of
    // the filter.
    return QStringLiteral("No hay recomendaciones guardadas del %1: no hay nada que imprimir.")
        .arg(ui::dateText(date));
}

}  // namespace vitaplena
