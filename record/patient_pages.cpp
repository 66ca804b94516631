#include "record/patient_pages.h"

#include "xbase/table.h"

namespace vitaplena {
namespace {

void clearModified(PatientRecord& record) {
    record.personalesModificado = false;
    record.familiaresModificado = false;
    record.antropometricaModificado = false;
}

// The row as another station last wrote it: under its lock when that can be
// had, else read again from the file.
void readLatestRow(xbase::Table& table, PatientRow& row) {
    const uint32_t recno = table.recno();
    const bool heldBefore = table.isRecordLocked(recno);
    if (!table.lockRecord()) table.goTo(recno);
    readPatientRow(table, row);
    if (!heldBefore && table.isRecordLocked(recno)) table.unlockRecord(recno);
}

}  // namespace

void INITPACIENTE(PatientRecord& record) {
    record.pages = PatientRow{};
    record.pages.CSEXO = QStringLiteral(" ");
    clearModified(record);
    record.NNUMPAC = 0;
    // The percentage of habitual weight is worked out over it: the previous
    // patient's would show beside the new one's weight.
    record.NPESOHABITUAL = 0;
}

void F2MPACIENTE(PatientRecord& record, xbase::Table& table) {
    readLatestRow(table, record.pages);
    record.CAPELLIDOS0 = record.pages.CAPELLIDOS;
    record.CNOMBRES0 = record.pages.CNOMBRES;
    record.NPESOHABITUAL = record.pages.NPESOHAB;
    clearModified(record);
    record.DNACIMIENTO = record.pages.DNACIMIENTO;
    record.DNACIMIENTO0 = record.pages.DNACIMIENTO;
}

}  // namespace vitaplena
