#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "record/patient_record.h"
#include "store/consultation_tables.h"
#include "xbase/table.h"

// ELIMINAR: deleting a patient with every row of the dated patient tables
// that carries the patient's number. The settings counter NUMPAC is left
// alone, so a deleted patient's number is never given to another patient.
namespace vitaplena {

// The dated table of a descriptor, open shared (sharedTableOptions(), found
// with xbase::resolvePath) for as long as the deletion runs. The record
// window holds its tables open and hands them out through this.
using DatedTableOf = std::function<xbase::Table&(const ConsultationTable&)>;

// The title of the confirmation box: "Expedientes".
QString deletionTitle();

// The patient a deletion is about: taken from the row before the question
// is asked, so the question and the deletion name the same patient however
// the table is moved while the question waits.
struct PatientToDelete {
    uint32_t recno = 0;
    int number = 0;
    QString name;  // NOMBRES and APELLIDOS without trailing blanks, one blank between
};

// The patient of the row patients stands on. REQUIRES: patients is on a
// patient's row.
PatientToDelete patientToDelete(const xbase::Table& patients);

// The confirmation: the question, a line break (CR LF), the name and "?".
QString deletionQuestion(const PatientToDelete& patient);

// What ELIMINAR did.
enum class DeletionOutcome {
    Declined,  // the answer was not Yes: nothing deleted
    Deleted,   // the patient and all their dated rows are deleted
    Stopped,   // a lock was refused; see DeletionResult::message
    Gone,      // the row no longer holds the patient asked about; nothing deleted
};

struct DeletionResult {
    DeletionOutcome outcome = DeletionOutcome::Declined;
    QString message;  // Stopped and Gone: what to tell the user; empty otherwise
    int patient = 0;  // the number of the patient asked about
};

// Asks about the patient the patients table stands on and, on Yes, goes to
// that patient's row again, locks it and checks that it still holds that
// patient (not deleted, the same number and name): when another station
// deleted, renumbered or renamed it meanwhile, nothing is deleted and the
// outcome is Gone. Then it
// deletes every row of the sixteen dated tables with the patient's number,
// then the patient's row. The patient's row stays locked to the end, so that
// a patient open at another workstation is left whole; every dated row is
// deleted and committed under its own lock. A lock another workstation keeps
// past the table's lock wait stops the deletion: what was deleted until then
// stays deleted and committed, the patient's row does not, so the patient
// stays listed and can be deleted again later. The tables stay on their tags
// and rows as the walk left them; patients stays on the patient's row,
// deleted or not.
// REQUIRES: patients is Pacientes.DBF opened shared and on a patient's row;
// tableOf gives every dated table opened shared and writable.
// Throws xbase::Error for a failure other than a refused lock (Io, Damaged).
DeletionResult ELIMINAR(xbase::Table& patients, const DatedTableOf& tableOf, const AskYesNo& ask);

}  // namespace vitaplena
