#pragma once

#include <functional>
#include <string>

namespace vitaplena {

// Builds a table into a fresh staging folder.
using TableBuilder = std::function<void(const std::string& stagingFolder)>;

// Replaces the table baseName of dir (its .DBF with the .cdx and .fpt it has,
// found in any letter case) by the files that build writes into a staging
// folder, keeping the old files under keptBase. The practice never goes
// without the table: nothing changes when a file of the kept name exists
// already or build fails, and a rename that fails half-way puts back what had
// moved. Returns why the table was not replaced, in Spanish sentences that
// spell the table as baseName does, or an empty text when it was.
std::string swapInNewTable(const std::string& dir, const std::string& baseName,
                           const std::string& keptBase, const TableBuilder& build);

}  // namespace vitaplena
