/*
 * Builds a print name for the shown patient: the trimmed given names and surnames joined by one
 * space, passed with the report title and the date as a QDate to report::documentName.
 */
#include "diet/patient_print_name.h"

#include "platform/report/document_name.h"
#include "platform/ui/date_text.h"
#include "record/record_model.h"

namespace vitaplena {

QString patientPrintName(const RecordModel& model, const QString& report, xbase::Date date) {
    const PatientRecord& patient = model.record();
    const QString name =
        patient.CNOMBRES0.trimmed() + QLatin1Char(' ') + patient.CAPELLIDOS0.trimmed();
    return report::documentName(report, name, ui::toQDate(date));
}

}  // namespace vitaplena
