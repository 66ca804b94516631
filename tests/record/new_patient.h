#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>

#include "record/record_model.h"
#include "xbase/date.h"

namespace vitaplena::testing {

// What the personal page is given for a patient started anew.
struct NewPatient {
    const char* surnames;
    const char* names = "";
    const char* sex = "";  // "M" a woman, "H" a man, "" not given
    xbase::Date birth{};
};

// Saves patient through model as the record window does once the personal
// page is filled, and gives their number; 0 (with the test failed) when the
// save asked anything or did not store them.
inline uint32_t saveNewPatient(RecordModel& model, const NewPatient& patient) {
    model.NUEVO();
    PatientRow& row = model.record().pages;
    row.CAPELLIDOS = QString::fromUtf8(patient.surnames);
    row.CNOMBRES = QString::fromUtf8(patient.names);
    row.CSEXO = QString::fromLatin1(patient.sex);
    row.DNACIMIENTO = patient.birth;
    model.record().personalesModificado = true;
    const SaveResult saved = model.PBGUARDAR([](const QString& question, const QString&) {
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return false;
    });
    EXPECT_EQ(saved.outcome, SaveOutcome::Saved) << saved.message.toStdString();
    return saved.outcome == SaveOutcome::Saved ? model.record().NNUMPAC : 0;
}

}  // namespace vitaplena::testing
