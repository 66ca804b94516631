#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "controls/barrayserver.h"
#include "store/app_context.h"
#include "xbase/date.h"

// What a recall's print hands its report, apart from the widgets.
namespace vitaplena {

// The filter of a recall's print: the day-total row of (patient, date, day).
QString recallReportFilter(uint32_t patient, xbase::Date date, int day);

// The 25 report variables of a recall's print, in the order they are set:
// the practice's six header variables, "NumPaciente", "cFecha" (yyyymmdd)
// and the seventeen "% IDR" texts of the summary's "% IDR" row ("N/A" when
// that row is missing).
std::vector<std::pair<QString, QVariant>> recallReportVariables(
    const SettingsGlobals& settings, uint32_t patient, xbase::Date date,
    const std::vector<BARRAYSERVER::Row>& summary);

// Told when the patient was never saved: no recall of it can be printed.
QString recallUnsavedPatientMessage();
// Told when no recall of the page's day and date is stored to print.
QString recallNotStoredMessage(const QString& caption, xbase::Date date);

}  // namespace vitaplena
