#pragma once

#include <QString>

#include "record/patient_record.h"

namespace xbase {
class Table;
}

// Saving the personal-data, family-history and weight-history pages into the
// patient's row of "Pacientes.DBF". Each writer finds the row of NNUMPAC (the
// current row when it is that patient's, else by a seek on the tag
// EXPEDIENTE), locks it, puts its page's fields, commits, unlocks and gives
// the table back its order. NNUMPAC 0 (a patient never stored) is skipped.
// The modified flags stay as they are.
//
// Every writer throws RecordError, having written nothing, when another
// station holds the row's lock past the table's lock wait
// (recordInUseMessage()) or when the patient has no row, or the row read
// under its lock is deleted or numbered otherwise: another station deleted
// the patient (patientDeletedMessage()). It throws xbase::Error when the
// files cannot be written.
namespace vitaplena {

// The question the user answers before a save changes a known patient's name.
inline const QString kNameChangeTitle = QStringLiteral("Advertencia");
inline const QString kNameChangeQuestion =
    QStringLiteral("¿Realmente desea modificar el nombre del paciente?");

// Writes the personal-data page. A known patient (LALTA FALSE) whose surname
// or given names differ from CAPELLIDOS0 / CNOMBRES0 gets the name written
// only when ask(kNameChangeQuestion) answers Yes, asked before the row is
// found and locked, so no other station waits on the answer; then
// CAPELLIDOS0 / CNOMBRES0 take the new name. On No the page's name goes back
// to the kept one and the row keeps its name. Birth date, sex (its first
// character), occupation, telephones and e-mail are written either way.
// When the patient's row is gone by the time the question is answered,
// the RecordError says so with patientDeletedWhileAskedMessage().
void ACTUALIZAPACIENTE(PatientRecord& record, xbase::Table& table, const AskYesNo& ask);

// Writes the family-history page: the twelve conditions and the notes.
void ACTUALIZAFAMILIARES(const PatientRecord& record, xbase::Table& table);

// Writes the weight-history page, its groups converted for the table.
void ACTUALIZAANTROPOMET(const PatientRecord& record, xbase::Table& table);

// Throws RecordError, writing nothing, with birthDateRefusedMessage when the
// personal page is to be saved with a birth date typed wrong, and with
// negativeValueMessage when the weight-history page is to be saved with a
// habitual or highest weight below 0.
void checkPatientValues(const PatientRecord& record);

}  // namespace vitaplena
