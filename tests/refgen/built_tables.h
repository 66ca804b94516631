#pragma once

#include <string>
#include <vector>

#include "reference_tables.h"

namespace refgen {

// The shipped tables built from the committed sources, shared by the tests. Under ctest the
// fixture test "refgen_data" builds them once for the whole run and keeps them in the folder
// that VITAPLENA_REFGEN_DATA names; a test run on its own builds them once for its process.
// Throws std::runtime_error when that folder holds no readable copy.
const std::vector<ShippedTable>& builtTables();

// Keeps tables in the file at path, for readBuiltTables; throws std::runtime_error when it
// cannot be written.
void writeBuiltTables(const std::vector<ShippedTable>& tables, const std::string& path);

// The tables writeBuiltTables kept at path; throws std::runtime_error when the file is missing
// or cut short.
std::vector<ShippedTable> readBuiltTables(const std::string& path);

// The folder the fixture prepared for this run, or empty when the test runs on its own.
std::string preparedDataFolder();

// Name of the file of built tables in the prepared folder.
inline const std::string kBuiltTablesFile = "built_tables.txt";

inline const std::string& value(const ShippedTable& t, std::size_t row, const std::string& field) {
    return t.rows.at(row).at(fieldIndex(t, field));
}

}  // namespace refgen
