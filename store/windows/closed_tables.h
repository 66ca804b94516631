#pragma once

#include <QString>
#include <exception>
#include <string>
#include <vector>

// What the user reads of a table that a window needs and cannot have, with
// what brings it back.
namespace vitaplena {

struct AppContext;

// What a window tells when shared tables it needs are closed (closed: their
// file names, at least one). While a backup, a restore, a pack or a reindex
// has them closed, that they are back in a moment. Otherwise each is named as
// a table that did not open, followed by what brings it back: the next start
// for a table the program ships and puts back, the restore of the last backup
// for the practice's own, or a copy put back when the file of one is gone.
QString closedTablesText(const AppContext& context, const std::vector<std::string>& closed);

// What follows the words of error, a failure to open a table of the data
// folder dir: a line break and what brings the table back when only a copy
// mends it or its file is gone (the table named by the engine's error,
// whichever of its files failed), else nothing.
QString tableAdviceAfter(const std::string& dir, const std::exception& error);

}  // namespace vitaplena
