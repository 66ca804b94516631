#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <utility>
#include <vector>

#include "store/app_context.h"
#include "xbase/date.h"

// What the recommendations' print hands its report, apart from the widgets.
namespace vitaplena {

// The filter of the print: the patient and the date of "Consulta10", so the
// two texts print whether or not a recommendation was chosen.
QString recommendationReportFilter(uint32_t patient, xbase::Date date);

// The report variables in the order they are set: "NumPaciente" (a number),
// "cFecha" (yyyymmdd), then the practice's six header variables.
std::vector<std::pair<QString, QVariant>> recommendationReportVariables(
    const SettingsGlobals& settings, uint32_t patient, xbase::Date date);

// Told when the patient was never saved: none of its recommendations can be
// printed.
QString recommendationUnsavedPatientMessage();
// Told when no recommendations of the page's date are stored to print.
QString recommendationNotStoredMessage(xbase::Date date);

}  // namespace vitaplena
