#include "record/patient_table.h"

#include "store/shared_open.h"
#include "xbase/table.h"

namespace vitaplena {

std::unique_ptr<xbase::Table> openPatientTable(const std::string& dir) {
    return openSharedTable(dir, "Pacientes.DBF");
}

}  // namespace vitaplena
