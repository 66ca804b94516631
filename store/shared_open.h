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

// The table file of the data folder dir (found whatever its letter case),
// opened with sharedTableOptions(). Throws as xbase::Table::open does.
std::unique_ptr<xbase::Table> openSharedTable(const std::string& dir, std::string_view file);

}  // namespace vitaplena
