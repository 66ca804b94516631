#pragma once

#include <string>
#include <vector>

namespace xbase {

// The files that go with a table: its FPT memo and CDX index beside the DBF.
enum class Companion { Memo, Index };

// The name other programs of the convention look for: the table's own base
// name, as it stands on the disk, with a lowercase extension ("Recomienda.DBF"
// gives "Recomienda.fpt" and "Recomienda.cdx"). dbfPath names an existing DBF.
std::string companionName(const std::string& dbfPath, Companion kind);

// Every existing file that is the companion in some letter case, the table's
// own first: the one of companionName, else one with a lowercase extension,
// else one whose base name matches the DBF's exactly.
std::vector<std::string> companionFiles(const std::string& dbfPath, Companion kind);

// The companion's file when one exists (the first of companionFiles), else
// the path of companionName, where a new one goes.
std::string findCompanion(const std::string& dbfPath, Companion kind);

// For the exclusive holder of the table only: removes the variants of each
// companion that are not the table's, and gives the table's its name of
// companionName. Syncs the folder when anything changed.
void settleCompanionNames(const std::string& dbfPath);

// What an exclusive open does beside the table before it reads, for a caller
// that only holds the table for that: settles a pack stopped part way, removes
// temporary files left behind and gives the companions their names of
// companionName. Throws InUse while another holder has the table.
void tidyTableFiles(const std::string& dbfPath);

// Removes every case variant of the companion.
void removeCompanion(const std::string& dbfPath, Companion kind);

// True when both paths name one file (one inode), as on a file system that
// ignores letter case.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace xbase
