#pragma once

#include "record/patient_record.h"

namespace xbase {
class Table;
}

// Filling the personal-data, family-history and weight-history pages: empty
// for a new patient, or from the patient's row.
namespace vitaplena {

// The pages of a new patient: texts empty, the sex one blank, the date
// empty, numbers, groups and check boxes 0 or FALSE; the modified flags
// cleared, NNUMPAC 0 and NPESOHABITUAL 0. The name kept in CAPELLIDOS0 and
// CNOMBRES0, LALTA and DNACIMIENTO stay as they are.
void INITPACIENTE(PatientRecord& record);

// The pages from the current record of "Pacientes.DBF": every field through
// its conversion (a yes/no group shows 1 or 2), the name kept in
// CAPELLIDOS0 and CNOMBRES0, NPESOHABITUAL from PESOHABIT, DNACIMIENTO and
// DNACIMIENTO0 from the birth date, the modified flags cleared. The row is read under its lock
// so that it comes as another station last saved it; when that station
// holds the lock past the wait, the row is read as it stands in the file.
// REQUIRES: table positioned on the patient's row. Throws xbase::Error when
// the file cannot be read.
void F2MPACIENTE(PatientRecord& record, xbase::Table& table);

}  // namespace vitaplena
