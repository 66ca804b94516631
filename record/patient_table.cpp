#include "record/patient_table.h"

#include "store/shared_open.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {

std::unique_ptr<xbase::Table> openPatientTable(const std::string& dir) {
    return xbase::Table::open(xbase::resolvePath(dir, "Pacientes.DBF"), sharedTableOptions());
}

}  // namespace vitaplena
