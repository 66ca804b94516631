#pragma once

#include <memory>
#include <string>

namespace xbase {
class Table;
}

namespace vitaplena {

// Opens "Pacientes.DBF" of the data folder dir, found whatever its letter
// case, as the record window shares it with other stations: shared, every
// save on the disk before it returns, lock attempts waiting a few seconds.
// Positioned on the first record in record order; the patient list chooses
// the order (tags APELLIDOS, NOMBRES, EXPEDIENTE). Throws xbase::Error
// (NotFound when the folder has no patient table).
std::unique_ptr<xbase::Table> openPatientTable(const std::string& dir);

}  // namespace vitaplena
