#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "xbase/record_lock.h"

namespace xbase {
class Table;
}

// The lock of a stored patient's row in "Pacientes.DBF", taken before a save
// or a print writes anything under the patient's number and kept until it
// ends. A deletion at another station takes
// that lock before it deletes anything, so while the save holds it the
// patient cannot go; once the lock is had, the row read afresh tells whether
// another station deleted the patient before.
namespace vitaplena {

class PatientRowHold {
  public:
    // Finds the row numbered patient (the current row when it is that
    // patient's, else by a seek on the tag EXPEDIENTE; the table keeps its
    // order), locks it and leaves the table on it. Throws PatientGoneError
    // with gone when there is no such row, or when the row read under the lock is
    // deleted or holds another number; RecordInUseError with
    // recordInUseMessage() when another station keeps the lock past the
    // table's lock wait; operation names what was stopped in either error.
    // REQUIRES: patient > 0.
    PatientRowHold(xbase::Table& table, uint32_t patient, const QString& gone,
                   QString operation = QStringLiteral("Guardar paciente"));
    PatientRowHold(const PatientRowHold&) = delete;
    PatientRowHold& operator=(const PatientRowHold&) = delete;

    // Lets the row go while the user answers a question, so that no station
    // waits on the answer; take() holds it again.
    void release();
    // Holds the row again and checks it still holds the patient, throwing as
    // the constructor does. Nothing happens while it is held.
    void take(const QString& gone);

  private:
    xbase::Table& table_;
    uint32_t patient_;
    QString operation_;
    std::optional<xbase::RecordLock> lock_;
};

}  // namespace vitaplena
