#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

#include "xbase/date.h"
#include "xbase/error.h"

namespace vitaplena::ui {

// The Spanish name of an engine error's kind, as "Código de error" shows it.
QString errorCodeText(xbase::ErrorCode code);

// The Spanish sentence that tells the user what failed, naming file (a file's
// name without its folder); a sentence without a name when file is empty.
QString errorSentence(xbase::ErrorCode code, const QString& file);

// The sentence for error, naming the file it carries.
QString errorSentence(const xbase::Error& error);

// The sentence for error, met with table (a table's file name, or its path):
// the table's own file, memo and index are named in the spelling of table
// whatever their letter case in the folder, and an error that names no file
// names the table, so that a message spells each table one way.
QString errorSentence(const xbase::Error& error, const std::string& table);

// What a window tells the user of a failure: the Spanish sentence of an
// engine error, of a file the system refused or of memory run out; the
// program's own (Spanish) text of any other.
QString failureText(const std::exception& error);

// True when error tells of what only the last backup brings back: a damaged
// file, or the memo file of the table at tablePath gone.
bool onlyBackupMends(const xbase::Error& error, const std::string& tablePath);

// True when error tells that the table at tablePath itself is not in its
// folder (not its index or memo file).
bool tableFileMissing(const xbase::Error& error, const std::string& tablePath);

// The newest backup the restore offers: its day, the empty date when its
// archive's name carries none; nothing when the backup folder holds none.
using LastBackup = std::optional<xbase::Date>;

// What a restore does to the practice's tables: every table the backup holds
// goes back to the backup's day, and what was written since is lost.
QString restoreReach();

// The way back through the restore of last, naming the command with the
// menu's words: the windows closed first, since the menu offers it only then,
// and restoreReach. Without a backup, that there is none.
QString restoreAdvice(const LastBackup& last);

// The way back for a table whose file is gone from folder (the data folder):
// a copy of the file put back there, or the restore of last.
QString missingTableAdvice(const std::string& folder, const LastBackup& last);

// The way back for a damaged table the program ships and the backup leaves
// out: the next start puts the program's own copy in its place.
QString restartAdvice();

// Who brings back a table that only a copy mends: the restore of the last
// backup, or the next start, for a table the program ships and puts back.
enum class Mender { Restore, Restart };

// What follows the words of error, a failure of the table at tablePath: a
// line break and the way back when only a copy mends the table or its file is
// gone (the next start for mender Restart; else the restore of last, and for
// a file gone a copy put back), else nothing.
QString mendAdviceAfter(const xbase::Error& error, const std::string& tablePath, Mender mender,
                        const LastBackup& last);

// As mendAdviceAfter, for a table the last backup holds.
QString restoreAdviceAfter(const xbase::Error& error, const std::string& tablePath,
                           const LastBackup& last);

// The Spanish name of an operation an engine error names ("open" gives
// "abrir"). Every operation of the program's own code is listed; any other is
// an operator or function of an expression ("+" gives "evaluar «+»").
QString operationText(const std::string& operation);

}  // namespace vitaplena::ui
