#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <utility>
#include <vector>

#include "record/patient_record.h"
#include "store/app_context.h"
#include "xbase/date.h"

// What the guide's print does apart from the widgets: the save before it
// and what it hands its report.
namespace vitaplena {

class RecordModel;

// Whether the guide shown may be printed, and what to tell the user.
struct GuidePrintCheck {
    bool print = false;
    QString message;  // empty: nothing to tell
};

// The save a print makes first: an empty date becomes today (not one typed
// wrong, which the save refuses); a guide never
// stored that has an energy counts as modified; then the record's one-page
// save. Prints when the save stored the guide, or when nothing was to be
// saved and the guide of that date is stored; a save refused or declined
// prints nothing. REQUIRES: model has the guide's section.
GuidePrintCheck saveGuideForPrint(RecordModel& model, const AskYesNo& ask);

// The filter of the guide's print: the patient's guide of date.
QString guideReportFilter(uint32_t patient, xbase::Date date);

// The report variables of the guide's print, in the order they are set: the
// practice's six header variables, "nPaciente" (a number) and "dFecha"
// (yyyymmdd).
std::vector<std::pair<QString, QVariant>> guideReportVariables(const SettingsGlobals& settings,
                                                               uint32_t patient, xbase::Date date);

}  // namespace vitaplena
