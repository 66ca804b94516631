#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "store/shipped_tables.h"

namespace vitaplena {

// A data folder keeps the foods table it was first given (installShippedFiles
// never replaces a file), so the names a later version of the program ships
// would never reach it. This brings the names (ALIMENTO, INGLES) of the foods
// of dir's VpIngreds.Dbf to those of the program's copy under root, for every
// key (CLAVE) both hold; the keys only one of them holds, and every other
// field, stay as they were, and the name tag follows the names.
//
// Nothing is written, nor locked, unless a name differs. The table is then
// written alone, and its tags built afresh, when no other station has it
// open; else shared, under its file lock, the engine keeping the name tag's
// keys with each record written. Returns the line the start tells with its
// repairs, empty when every name was already the program's. When the lock
// cannot be had or a write fails, adds a Spanish note to problems instead:
// the names not written stay as they were, nothing else changes, and the
// next start tries again.
QString refreshFoodNames(const std::string& dir, QStringList& problems,
                         const QString& root = kShippedRoot);

}  // namespace vitaplena
