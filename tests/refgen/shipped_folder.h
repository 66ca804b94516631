#pragma once

#include <memory>
#include <string>

#include "xbase/table.h"

namespace refgen {

// A data folder holding the shipped files copied out of the program's resources, as start-up
// copies them, with "Idr.CDX" built as start-up builds it. Made once per test run.
const std::string& shippedFolder();

// The shipped table of that file name from shippedFolder(), opened read-only under order tag
// (empty: record order).
std::unique_ptr<xbase::Table> openShipped(const std::string& fileName, const std::string& tag = "");

}  // namespace refgen
