#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "record/patient_row.h"
#include "xbase/date.h"

namespace vitaplena {

// What the record window keeps about the patient shown: the three pages'
// values with their modified flags, the name as it was loaded or last saved,
// and the facts other pages read.
struct PatientRecord {
    PatientRow pages;
    // The surname and given names as loaded or last written: a save that
    // differs from them changes the patient's name.
    QString CAPELLIDOS0;
    QString CNOMBRES0;
    bool personalesModificado = false;
    bool familiaresModificado = false;
    bool antropometricaModificado = false;

    uint32_t NNUMPAC = 0;  // 0 while a new patient has no row
    bool LALTA = true;     // the patient shown is new and has no row yet
    double NPESOHABITUAL = 0;
    xbase::Date DNACIMIENTO;
};

// Asks the user a Yes/No question in a box titled title; true for Yes.
using AskYesNo = std::function<bool(const QString& question, const QString& title)>;

}  // namespace vitaplena
