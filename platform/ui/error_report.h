#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>
#include <source_location>
#include <vector>

namespace vitaplena::ui {

// One routine of the call stack that led to an error.
struct StackFrame {
    QString routine;  // as the compiler gives it, with its return type and parameters
    int line = 0;
};

// A run-time error as the default error handler shows and logs it.
struct ErrorReport {
    QString code;
    QString subsystem;
    QString operation;
    QString description;
    std::vector<StackFrame> stack{};  // innermost first
    bool canRetry = false;
    bool canIgnore = false;
    QString engineText{};  // the engine's or the library's own English text, for the log
};

// The error log, in the data folder.
inline const QString kErrorLogName = QStringLiteral("Errores.log");

// The call stack as shown: at most the five innermost routines, one line each,
// "NAME (Line: n)" with the routine's short name (see shortRoutineName).
QStringList stackLines(const std::vector<StackFrame>& stack);

// The text of the error box.
QString errorBoxText(const ErrorReport& report);

// The entry appended to the error log for one error: a dated header line, the
// text of the box, then for whoever supports the practice the engine's own
// text and every routine's full signature with its line; a blank line ends it.
QString errorLogEntry(const ErrorReport& report, const QDateTime& when);

// Appends entry (UTF-8) to the error log of dataFolder, creating it when missing.
// False when the file cannot be written.
bool appendErrorLog(const QString& dataFolder, const QString& entry);

// Appends the entry of report, dated now, to the error log of dataFolder.
bool logErrorReport(const QString& dataFolder, const ErrorReport& report);

// The report of a caught exception. A table-engine error is told in Spanish by
// its kind, operation and file (see engine_error_text.h), keeps its English
// text for the log, and allows a retry when its cause can pass (a lock, a file
// in use, a refused read or write, a full disk); any error may be ignored.
// `where` becomes the only stack line.
ErrorReport reportOf(const std::exception& error,
                     std::source_location where = std::source_location::current());

}  // namespace vitaplena::ui
