#include "record/patient_numbers.h"

#include "record/patient_writers.h"
#include "record/record_error.h"
#include "store/consultation_tables.h"
#include "store/settings_counter.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const QString kOperation = QStringLiteral("Nuevo paciente");

bool lockFailed(const xbase::Error& error) {
    return error.code() == xbase::ErrorCode::LockFailed;
}

uint32_t drawPatientNumber(xbase::Table& settings) {
    try {
        return drawSettingsCounter(settings, "NUMPAC", kLastPatientNumber);
    } catch (const SettingsCounterError& error) {
        if (error.reason() == SettingsCounterError::Reason::Exhausted)
            throw RecordError(kOperation,
                              QStringLiteral("Ya no hay números de expediente disponibles: el "
                                             "último asignado es el 999999. No se dio de alta al "
                                             "paciente."));
        throw RecordError(kOperation,
                          QStringLiteral("Los datos generales están en uso en otra estación; no se "
                                         "pudo asignar un número al paciente. Intente guardar de "
                                         "nuevo en un momento."));
    }
}

// Appends a blank row, left locked and current.
void appendPatientRow(xbase::Table& pacientes) {
    try {
        pacientes.append();
    } catch (const xbase::Error& error) {
        if (!lockFailed(error)) throw;
        throw RecordError(kOperation,
                          QStringLiteral("El archivo de pacientes está en uso en otra estación; no "
                                         "se dio de alta al paciente. Intente guardar de nuevo en "
                                         "un momento."));
    }
}

// Numbers the new row and writes the personal-data page into it.
void fillPatientRow(PatientRecord& record, xbase::Table& pacientes, uint32_t number,
                    const AskYesNo& ask) {
    pacientes.putNumber("NUMERO", number);
    pacientes.putString("CNUMERO", consultationPatientKey(static_cast<int>(number)));
    pacientes.commit();
    record.NNUMPAC = number;
    ACTUALIZAPACIENTE(record, pacientes, ask);
}

}  // namespace

uint32_t nextPatientNumber(xbase::Table& settings) {
    settings.goTop();
    return static_cast<uint32_t>(settings.getNumber("NUMPAC")) + 1;
}

uint32_t GENERAPACIENTE(PatientRecord& record, xbase::Table& pacientes, xbase::Table& settings,
                        const AskYesNo& ask) {
    const uint32_t number = drawPatientNumber(settings);
    appendPatientRow(pacientes);
    const uint32_t recno = pacientes.recno();
    try {
        fillPatientRow(record, pacientes, number, ask);
    } catch (...) {
        pacientes.unlockRecord(recno);
        throw;
    }
    pacientes.unlockRecord(recno);
    return number;
}

}  // namespace vitaplena
