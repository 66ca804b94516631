#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

#include "platform/ui/engine_error_text.h"

// The shipped tables the backup leaves out: the practice only reads them, so
// the copy the program carries is as good as the one it once installed.
namespace vitaplena {

// Where the program carries the files it ships; a folder on the disk serves as well.
inline const QString kShippedRoot = QStringLiteral(":/shipped");

// The file names of the tables (".dbf", letter case aside) at the top of root
// that no mask of the backup takes, sorted.
QStringList shippedTablesOutsideBackup(const QString& root = kShippedRoot);

// True when file is one of those tables, or one of their index or memo files:
// the start puts the program's own copy back in place of a damaged one.
bool startPutsBack(std::string_view file, const QString& root = kShippedRoot);

// Who brings back file when only a copy mends it: the next start for a
// table it puts back, else the restore of the last backup.
ui::Mender menderOf(std::string_view file);

}  // namespace vitaplena
