#pragma once

#include <QString>
#include <stdexcept>

namespace vitaplena {

// A failure of the patient record the user can act on: the operation that
// failed and a Spanish message to show as it stands. Whatever raised it
// wrote nothing.
class RecordError : public std::runtime_error {
  public:
    RecordError(QString operation, QString message);

    const QString& operation() const { return operation_; }
    const QString& message() const { return message_; }

  private:
    QString operation_;
    QString message_;
};

// The patient's row found gone by a save: another station deleted the
// patient. What the save wrote before went with the patient.
class PatientGoneError : public RecordError {
  public:
    using RecordError::RecordError;
};

// A lock another station holds on the patient's row or on a row to be
// written under the patient stopped what raised it.
class RecordInUseError : public RecordError {
  public:
    using RecordError::RecordError;
};

// The one message of a save stopped by a lock another station holds on the
// patient's row or on one of the patient's consultations.
QString recordInUseMessage();
// The same for a print: nothing was printed, and the print may be tried
// again in a moment.
QString printInUseMessage();

// The message of a save that found the patient's row gone: another station
// deleted the patient, and nothing of the save was written.
QString patientDeletedMessage();
// The same, found once the user had answered a question of the save.
QString patientDeletedWhileAskedMessage();
// The message of a print of a patient another station deleted: nothing was
// written for it, and nothing was printed.
QString patientDeletedPrintMessage();

// The message of a save refused because the value labelled label is below 0
// where only 0 or more makes sense.
QString negativeValueMessage(const QString& label);

}  // namespace vitaplena
