#pragma once

#include <string>

#include "shipped_table.h"

namespace refgen {

// Writes table into the folder dir with the project's table engine: dir/<fileName> with its FPT
// when it has a memo field, and its CDX with every tag of the table when it has tags (a CDX
// left from an earlier run is removed). Rows are written in order; tags are built after the
// last row. Throws xbase::Error on a failure of the engine, std::runtime_error for a value the
// field cannot take.
void writeTable(const ShippedTable& table, const std::string& dir);

}  // namespace refgen
