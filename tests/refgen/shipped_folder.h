#pragma once

#include <memory>
#include <string>

#include "xbase/table.h"

namespace refgen {

// Copies the shipped files out of the program's resources into folder, made when missing, as
// start-up copies them, and builds "IDR.cdx" as start-up builds it. Throws when it cannot.
void prepareShippedFolder(const std::string& folder);

// The subfolder of the prepared data folder (built_tables.h) that prepareShippedFolder filled.
inline const std::string kShippedSubfolder = "shipped";

// A folder prepareShippedFolder filled: under ctest the one the fixture test "refgen_data"
// prepared once for the whole run, otherwise one made once for this test process.
const std::string& shippedFolder();

// The shipped table of that file name from shippedFolder(), opened read-only under order tag
// (empty: record order).
std::unique_ptr<xbase::Table> openShipped(const std::string& fileName, const std::string& tag = "");

}  // namespace refgen
