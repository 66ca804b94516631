#include "record/patient_deletion.h"

#include "xbase/error.h"
#include "xbase/record_lock.h"

namespace vitaplena {
namespace {

QString stoppedMessage() {
    return QStringLiteral(
        "No se pudo eliminar el expediente: otra estación está usando sus datos. "
        "Intente más tarde.");
}

QString goneMessage(const PatientToDelete& patient) {
    return QStringLiteral(
               "No se eliminó nada: el expediente de %1 fue eliminado o cambiado en otra "
               "estación mientras se esperaba la respuesta.")
        .arg(patient.name);
}

bool onPatient(const xbase::Table& table, const ConsultationTable& descriptor, int patient) {
    return !table.eof() && table.getNumber(descriptor.patientField) == patient;
}

// The patient's rows follow one another from the first one a soft seek of
// the patient's part of the key reaches, in either direction of the tag.
void deleteDatedRows(xbase::Table& table, const ConsultationTable& descriptor, int patient) {
    table.setOrder(descriptor.tagName);
    table.seek(xbase::Value::character(consultationPatientKey(patient)), true);
    while (onPatient(table, descriptor, patient)) {
        {
            const xbase::RecordLock lock(table);
            table.deleteRecord();
            table.commit();
        }
        table.skip();
    }
}

// The lock read the row afresh: another station may have deleted it, a pack
// there may have given its place to another patient, or the patient may have
// been renamed there, so the question no longer names who would go.
bool stillHolds(const xbase::Table& patients, const PatientToDelete& patient) {
    if (patients.eof() || patients.deleted()) return false;
    const PatientToDelete now = patientToDelete(patients);
    return now.number == patient.number && now.name == patient.name;
}

// False, with nothing deleted, when the row no longer holds the patient.
bool deletePatient(xbase::Table& patients, const PatientToDelete& patient,
                   const DatedTableOf& tableOf) {
    patients.goTo(patient.recno);
    if (patients.eof()) return false;
    const xbase::RecordLock lock(patients);
    if (!stillHolds(patients, patient)) return false;
    for (const ConsultationTable& descriptor : consultationTables())
        deleteDatedRows(tableOf(descriptor), descriptor, patient.number);
    patients.deleteRecord();
    patients.commit();
    return true;
}

}  // namespace

QString deletionTitle() {
    return QStringLiteral("Expedientes");
}

PatientToDelete patientToDelete(const xbase::Table& patients) {
    return {patients.recno(), static_cast<int>(patients.getNumber("NUMERO")),
            QString::fromStdString(patients.getText("NOMBRES")) + ' ' +
                QString::fromStdString(patients.getText("APELLIDOS"))};
}

QString deletionQuestion(const PatientToDelete& patient) {
    return QStringLiteral("¿Está usted seguro de querer eliminar el expediente de\r\n") +
           patient.name + '?';
}

DeletionResult ELIMINAR(xbase::Table& patients, const DatedTableOf& tableOf, const AskYesNo& ask) {
    const PatientToDelete patient = patientToDelete(patients);
    // A Yes loses the patient for good: Enter keeps it.
    if (!ask(deletionQuestion(patient), deletionTitle(), ui::DefaultAnswer::No))
        return {DeletionOutcome::Declined, {}, patient.number};
    try {
        if (!deletePatient(patients, patient, tableOf))
            return {DeletionOutcome::Gone, goneMessage(patient), patient.number};
    } catch (const xbase::Error& error) {
        if (error.code() != xbase::ErrorCode::LockFailed) throw;
        return {DeletionOutcome::Stopped, stoppedMessage(), patient.number};
    }
    return {DeletionOutcome::Deleted, {}, patient.number};
}

}  // namespace vitaplena
