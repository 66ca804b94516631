#pragma once

#include <QString>

#include "xbase/date.h"

// The names a patient's prints go by: the preview's title, the print job's
// and the PDF's that "Guardar como PDF..." proposes.
namespace vitaplena {

class RecordModel;

inline const QString kRecallPrintName = QStringLiteral("Recordatorio de 24 horas");
inline const QString kGuidePrintName = QStringLiteral("Guía Alimentaria");
inline const QString kDietAnalysisPrintName = QStringLiteral("Análisis de la Dieta");
inline const QString kDiagnosisPrintName = QStringLiteral("Diagnóstico");
inline const QString kRecommendationsPrintName = QStringLiteral("Recomendaciones");

// report::documentName of report for the patient shown, by the given names and
// surnames as last loaded or saved, on the consultation's date.
QString patientPrintName(const RecordModel& model, const QString& report, xbase::Date date);

}  // namespace vitaplena
