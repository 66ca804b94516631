#pragma once

#include <QString>
#include <functional>

#include "platform/ui/error_report.h"

namespace vitaplena::ui {

enum class ErrorChoice { Retry, Ignore, Abort };

// The default error handler: a beep, an entry in the error log of the data
// folder, and a box with the error's fields and call stack offering retry and
// ignore where the report allows them, and abort always.
class ErrorHandler {
  public:
    using Presenter = std::function<ErrorChoice(const ErrorReport&)>;
    using Action = std::function<void()>;

    // closeAllTables runs before the program ends on an abort.
    ErrorHandler(QString dataFolder, Action closeAllTables);

    // Replaces the modal box (tests answer without a window).
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Replaces how the program ends after an abort (by default std::exit).
    void setTerminator(Action terminator) { terminator_ = std::move(terminator); }

    // Beeps, logs, asks. Returns the user's choice; an abort is only returned.
    // For guarded blocks, whose recovery code runs on an abort.
    ErrorChoice ask(const ErrorReport& report);

    // As ask, but an abort closes all tables and ends the program.
    ErrorChoice handle(const ErrorReport& report);

    // The full path of the error log.
    QString logPath() const;

  private:
    QString dataFolder_;
    Action closeAllTables_;
    Presenter presenter_;
    Action terminator_;
};

// The default presenter: a modal box with "&Reintentar", "&Ignorar" and
// "&Abortar" as the report allows.
ErrorChoice showErrorBox(const ErrorReport& report);

// Runs work as a guarded block: an error goes to handler.ask; a retry runs work
// again. True when work finished or the user ignored the error, false on an
// abort, after which the caller runs its recovery code.
bool runGuarded(ErrorHandler& handler, const std::function<void()>& work);

}  // namespace vitaplena::ui
