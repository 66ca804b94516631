#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xbase {

// Finds files whatever their letter case, so "Pacientes.DBF", "PACIENTES.dbf"
// and "pacientes.dbf" name one table on a case-sensitive file system.
// Every layer that names a file of the data folder goes through here.

// The existing entry of dir that matches name without regard to case (an
// exact match wins); when none exists, dir + "/" + name. A name that is an
// absolute path resolves against its own folder.
std::string resolvePath(const std::string& dir, std::string_view name);

// True when a and b name one table: letter case ignored, a ".DBF" extension
// optional on either ("Recomienda.Dbf" and "RECOMIENDA" are one table).
bool sameTableName(std::string_view a, std::string_view b);

// True when one of tables names table (sameTableName).
bool namesTable(const std::vector<std::string>& tables, std::string_view table);

// True when resolvePath finds an existing entry.
bool pathExists(const std::string& dir, std::string_view name);

// name with its extension replaced ("Consulta1.DBF", ".CDX" gives
// "Consulta1.CDX"); an extension is added when name has none.
std::string withExtension(std::string_view name, std::string_view extension);

}  // namespace xbase
