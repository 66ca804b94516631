#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "xbase/table.h"

namespace vitaplena {

// How the program opens a table it shares with other workstations and
// writes: in shared mode, every commit on the disk before it returns (a
// saved consultation survives a power cut), and lock attempts retried for
// a few seconds, so that another workstation's brief save is waited out
// rather than reported.
xbase::OpenOptions sharedTableOptions();

// True for the foods table the program ships (VpIngreds.Dbf): beyond the
// start's renaming of its foods (shell/food_names_refresh), the program only
// reads it, so every other handle on it is opened for reading. A copy the
// user keeps read-only then serves as any other, and no window can change it.
bool programOnlyReads(std::string_view file);

// options for file: the same, for reading when the program only reads file.
xbase::OpenOptions openingOptions(std::string_view file, xbase::OpenOptions options);

// The table file of the data folder dir (found whatever its letter case),
// opened with sharedTableOptions(), for reading when the program only reads
// it. Throws as xbase::Table::open does.
std::unique_ptr<xbase::Table> openSharedTable(const std::string& dir, std::string_view file);

}  // namespace vitaplena
