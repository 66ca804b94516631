#pragma once

#include <cstdint>

#include "record/patient_record.h"

namespace xbase {
class Table;
}

namespace vitaplena {

// The largest number NUMERO holds: six digits.
constexpr uint32_t kLastPatientNumber = 999999;

// Gives the new patient shown its row. Draws the next number from the
// counter NUMPAC of the settings record, under that record's lock, read
// afresh once locked: the counter plus one is written and committed before
// the lock goes, so two stations never draw the same number. Then appends
// the patient's row with NUMERO and CNUMERO (the number as six-character
// text), sets NNUMPAC and writes the personal-data page through
// ACTUALIZAPACIENTE; the new row is unlocked at the end. LALTA stays for
// the caller to clear once the whole save is done. Returns the number.
//
// REQUIRES: settings is "Vitaplena.DBF" and pacientes "Pacientes.DBF", both
// opened shared and writable.
// Throws RecordError, with nothing drawn and no row appended, when another
// station holds the settings record past the lock wait or when the counter
// already stands at kLastPatientNumber. Throws RecordError too when the
// patient table cannot be appended to within the lock wait (the number
// drawn is then lost, never given twice), and xbase::Error when the files
// cannot be written.
// The number GENERAPACIENTE would draw now: the counter plus one, read
// without the lock (another station may draw it first). REQUIRES: settings
// is "Vitaplena.DBF"; it is left on its first record.
uint32_t nextPatientNumber(xbase::Table& settings);

uint32_t GENERAPACIENTE(PatientRecord& record, xbase::Table& pacientes, xbase::Table& settings,
                        const AskYesNo& ask);

}  // namespace vitaplena
