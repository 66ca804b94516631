#include "diet/windows/recommendation_print.h"

#include "platform/report/report_filter.h"
#include "platform/ui/date_text.h"

namespace vitaplena {

QString recommendationReportFilter(uint32_t patient, xbase::Date date) {
    report::ReportFilter filter;
    filter.equal("Pacientes.Numero", static_cast<double>(patient))
        .equal("Consulta10.cFecha", QString::fromStdString(date.dtos()));
    return QString::fromStdString(filter.text());
}

std::vector<std::pair<QString, QVariant>> recommendationReportVariables(
    const SettingsGlobals& settings, uint32_t patient, xbase::Date date) {
    return {
        {QStringLiteral("NumPaciente"), static_cast<double>(patient)},
        {QStringLiteral("cFecha"), QString::fromStdString(date.dtos())},
        {QStringLiteral("Usuario"), settings.CNOMUSUARIO},
        {QStringLiteral("dgp"), settings.CREG01},
        {QStringLiteral("ssa"), settings.CREG02},
        {QStringLiteral("Direccion"), settings.CDIRREPORTE1},
        {QStringLiteral("Telefonos"), settings.CDIRREPORTE2},
        {QStringLiteral("Email"), settings.CDIRREPORTE3},
    };
}

QString recommendationUnsavedPatientMessage() {
    return QStringLiteral(
        "El paciente aún no se ha guardado: guárdelo con «Guardar» antes de imprimir "
        "sus recomendaciones.");
}

QString recommendationNotStoredMessage(xbase::Date date) {
    return QStringLiteral("No hay recomendaciones guardadas del %1: no hay nada que imprimir.")
        .arg(ui::dateText(date));
}

}  // namespace vitaplena
