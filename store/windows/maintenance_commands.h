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

// How a maintenance command talks to the user: a yes/no question, a notice, a
// yes/no question before a change that cannot be undone ("No" the default),
// and the window its progress dialogs stand over.
struct UserDialog {
    std::function<bool(const QString& question)> ask;
    std::function<void(const QString& text)> tell;
    std::function<bool(const QString& question)> confirm;
    QWidget* window = nullptr;
};

// Message boxes over owner.
UserDialog messageBoxesOver(QWidget* owner);

// Registers "COMPACTAR", "REGENERAINDICES", "RESPALDO" and "RESTAURACION"
// over context, talking to the user through message boxes over the main window.
void registerMaintenanceCommands(ui::CommandRegistry& commands, AppContext& context);

// The long commands below run their table and archive work off the interface
// thread under a progress dialog naming the table or file at hand; the shared
// tables are closed and opened again on the interface thread, between pieces.

// Packs the record tables and the personal foods, whose shared table is closed
// for its turn and opened again; tells what was left undone, or that all is done.
// A shared table that does not open again stays closed, as after a restore, and
// is named after the outcome, with the way back.
void packTables(AppContext& context, const UserDialog& user);

// Rebuilds the indexes of the shell's four indexed tables (closed and opened
// again around it, each on its own, as the pack does) and of the record and
// reference tables, and tells the outcome as the pack does.
void rebuildIndexes(AppContext& context, const UserDialog& user);

// Writes the archive of day; for the backup's dialog, while the shared tables
// are closed. The user may cancel it; a cancelled or failed backup leaves the
// day's archive as it was. Tells where it went, or why it did not.
void backUp(const AppContext& context, xbase::Date day, const UserDialog& user);

// Restores archivo of the backup folder: closes the shared tables, refuses
// while another holder has one of the practice's tables open, extracts, then
// reopens the shared tables and rebuilds the pick-list. A table that does not
// open then stays closed, as at the start, and is named in the outcome, with
// the way back. Tells the outcome; nothing escapes to the error box.
void restore(AppContext& context, const std::string& archivo, const UserDialog& user);

// The restore's question: the backup of archivo's day is restored, with what
// that does to every table it holds, "¿Desea continuar?".
QString restoreQuestion(const std::string& archivo);

// Asks restoreQuestion (No the default); on "Sí" frees the tables from the
// open windows (asking again when there are any) and restores archivo. With
// "No" nothing changes.
void restoreAsking(ui::CommandHost& host, AppContext& context, const std::string& archivo,
                   const UserDialog& user);

// The restore command: with no archive in the backup folder says so; else
// shows the list of backups, whose choice goes to restoreAsking.
void startRestore(ui::CommandHost& host, AppContext& context, const UserDialog& user);

// Makes sure no child window of the main window holds a table: with windows
// open, asks to close them (action names what follows, "respaldar") and closes
// them. False when the user declines or a window refuses to close.
bool closeWindowsFor(ui::CommandHost& host, const QString& action, const UserDialog& user);

}  // namespace vitaplena
