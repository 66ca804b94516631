#pragma once

#include <QString>
#include <cstdint>

#include "record/patient_row.h"

namespace vitaplena {

// What the family-history page advises an adult with several metabolic
// conditions in the family.
inline const QString kLabTestsAdvice =
    QStringLiteral("Solicitar: química sanguínea, perfil de lípidos y examen general de orina");

// True when at least three of the eight metabolic conditions (overweight,
// both diabetes types, cardiovascular disease, high cholesterol, high
// triglycerides, hypertension, gout) run in the family of row and NEDAD, the
// age in whole years, is 18 or more. Alcoholism, cancer, cirrhosis and renal
// failure never count.
bool labTestsAdvised(const PatientRow& row, uint32_t NEDAD);

}  // namespace vitaplena
