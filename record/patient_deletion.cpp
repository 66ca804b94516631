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

void deletePatient(xbase::Table& patients, const DatedTableOf& tableOf) {
    const xbase::RecordLock lock(patients);
    const int patient = static_cast<int>(patients.getNumber("NUMERO"));
    for (const ConsultationTable& descriptor : consultationTables())
        deleteDatedRows(tableOf(descriptor), descriptor, patient);
    patients.deleteRecord();
    patients.commit();
}

}  // namespace

QString deletionTitle() {
    return QStringLiteral("Expedientes");
}

QString deletionQuestion(const xbase::Table& patients) {
    const QString name = QString::fromStdString(patients.getText("NOMBRES")) + ' ' +
                         QString::fromStdString(patients.getText("APELLIDOS"));
    return QStringLiteral("¿Está usted seguro de querer eliminar el expediente de\r\n") + name +
           '?';
}

DeletionResult ELIMINAR(xbase::Table& patients, const DatedTableOf& tableOf, const AskYesNo& ask) {
    // A Yes loses the patient for good: Enter keeps it.
    if (!ask(deletionQuestion(patients), deletionTitle(), ui::DefaultAnswer::No)) return {};
    try {
        deletePatient(patients, tableOf);
    } catch (const xbase::Error& error) {
        if (error.code() != xbase::ErrorCode::LockFailed) throw;
        return {DeletionOutcome::Stopped, stoppedMessage()};
    }
    return {DeletionOutcome::Deleted, {}};
}

}  // namespace vitaplena
