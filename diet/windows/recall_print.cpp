/*
 * Assembles what a recall's report needs: the filter text that picks its row, the header and "%
 * IDR" variables read from the recall summary, and the two messages shown when there is nothing to
 * print.
 */
#include "diet/windows/recall_print.h"

#include "diet/recall_summary.h"
#include "platform/report/report_filter.h"
#include "shell/report_header_variables.h"

namespace vitaplena {
namespace {

// Each "% IDR" variable with its 0-based column of the summary.
const std::pair<const char*, int> kIntakeVariables[] = {
    {"idrEAzucar", 8},      {"idrECarne", 9},      {"idrECereal", 10},      {"idrEFrutas", 12},
    {"idrEGrasa", 13},      {"idrELeche", 14},     {"idrELeguminosas", 15}, {"idrEVerduras", 16},
    {"idrKcal", 1},         {"idrColesterol", 22}, {"idrFibra", 25},        {"idrHierro", 38},
    {"idrCalcio", 37},      {"idrSodio", 41},      {"idrVitaminaC", 32},    {"idrVitaminaA", 27},
    {"idrAcidoFolico", 33},
};

}  // namespace

// Each chained equal adds one equality condition. The patient number is passed as a double, and
// Campo04 equal to 0 is the condition that picks the day-total row.
QString recallReportFilter(uint32_t patient, xbase::Date date, int day) {
    report::ReportFilter filter;
    filter.equal("Pacientes.Numero", static_cast<double>(patient))
        .equal("Recordatorio.Campo02", date)
        .equal("Recordatorio.Campo03", day)
        .equal("Recordatorio.Campo04", 0);
    return QString::fromStdString(filter.text());
}

// The header variables come first, then the patient and date, then one entry per kIntakeVariables
// pair in table order.
std::vector<std::pair<QString, QVariant>> recallReportVariables(
    const SettingsGlobals& settings, uint32_t patient, xbase::Date date,
    const std::vector<BARRAYSERVER::Row>& summary) {
    ReportVariables variables = reportHeaderVariables(settings);
    variables.emplace_back(QStringLiteral("NumPaciente"), static_cast<double>(patient));
    variables.emplace_back(QStringLiteral("cFecha"), QString::fromStdString(date.dtos()));
    // The shares are read from the last summary row, index kRecallSummaryRows - 1. With fewer rows
    // than that, every IDR variable is "N/A". A column past the end of that row gives "N/A" for
    // that variable alone.
    const bool hasShares = summary.size() >= static_cast<size_t>(kRecallSummaryRows);
    for (const auto& [name, column] : kIntakeVariables) {
        QString text = QStringLiteral("N/A");
        if (hasShares) {
            const BARRAYSERVER::Row& shares = summary.at(kRecallSummaryRows - 1);
            if (column < shares.size()) text = shares.at(column).toString();
        }
        variables.emplace_back(QString::fromLatin1(name), text);
    }
    return variables;
}

QString recallUnsavedPatientMessage() {
    return QStringLiteral(
        "El paciente aún no se ha guardado: guárdelo con «Guardar» antes de imprimir "
        "su recordatorio.");
}

QString recallNotStoredMessage(const QString& caption, xbase::Date date) {
    const QString ymd = QString::fromStdString(date.dtos());
    // dtos gives yyyymmdd, so characters 6-7, then 4-5, then 0-3 give dd/mm/yyyy.
    const QString shown = ymd.mid(6, 2) + u'/' + ymd.mid(4, 2) + u'/' + ymd.left(4);
    return QStringLiteral("No hay un %1 guardado del %2: no hay nada que imprimir.")
        .arg(caption, shown);
}

}  // namespace vitaplena
