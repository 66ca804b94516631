#pragma once

#include <QString>
#include <string>

namespace vitaplena {

// The start check: every table of the data folder dir, each opened
// exclusively, is checked and repaired of what an interrupted write left
// (see xbase::repairTable). Returns one Spanish note for the user listing the
// tables repaired and what was done to each, the tables another station holds
// (left for the next start) and those that could not be checked; empty when
// there is nothing to tell. A non-empty note also goes to the error log.
QString repairTables(const std::string& dir);

}  // namespace vitaplena
