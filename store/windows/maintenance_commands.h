#pragma once

#include <QString>
#include <functional>
#include <string>

#include "store/app_context.h"
#include "xbase/date.h"

class QWidget;

namespace vitaplena {

namespace ui {
class CommandHost;
class CommandRegistry;
}  // namespace ui

// How a maintenance command talks to the user: a yes/no question and a notice.
struct UserDialog {
    std::function<bool(const QString& question)> ask;
    std::function<void(const QString& text)> tell;
};

// Message boxes over owner.
UserDialog messageBoxesOver(QWidget* owner);

// Registers "COMPACTAR", "REGENERAINDICES", "RESPALDO" and "RESTAURACION"
// over context, talking to the user through message boxes over the main window.
void registerMaintenanceCommands(ui::CommandRegistry& commands, AppContext& context);

// Packs the record tables and the personal foods, whose shared table is closed
// for its turn and opened again; tells what was left undone, or that all is done.
void packTables(AppContext& context, const UserDialog& user);

// Rebuilds the indexes of the shell's four indexed tables (closed and opened
// again around it) and of the record and reference tables.
void rebuildIndexes(AppContext& context, const UserDialog& user);

// Writes the archive of day; for the backup's dialog, while the shared tables
// are closed. Tells where it went, or why it failed.
void backUp(const AppContext& context, xbase::Date day, const UserDialog& user);

// Restores archivo of the backup folder: closes the shared tables, refuses
// while another holder has one of the practice's tables open, extracts, then
// reopens the shared tables and rebuilds the pick-list. Tells the outcome.
void restore(AppContext& context, const std::string& archivo, const UserDialog& user);

// Makes sure no child window of the main window holds a table: with windows
// open, asks to close them (action names what follows, "respaldar") and closes
// them. False when the user declines or a window refuses to close.
bool closeWindowsFor(ui::CommandHost& host, const QString& action, const UserDialog& user);

}  // namespace vitaplena
