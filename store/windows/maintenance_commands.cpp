#include "store/windows/maintenance_commands.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <utility>

#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/date_text.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/long_work.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_helpers.h"
#include "store/maintenance.h"
#include "store/respaldo.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "store/windows/closed_tables.h"
#include "store/windows/mensaje.h"
#include "store/windows/prestaura.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

QStringList fromStd(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts)
        list << fromStd(text);
    return list;
}

// A list as every outcome shows it: a line for each item, after a dash; an
// item's further lines (the advice after a table that did not open) stay
// under its text.
QString listLines(const QStringList& items) {
    QString list;
    for (QString item : items)
        list += QStringLiteral("\n- ") + item.replace(u'\n', QStringLiteral("\n  "));
    return list;
}

// The opening of a list in the singular when it holds one item, else in the
// plural, then the list, then the closing, when given, in the same number
// (first the singular).
QString listed(const QStringList& items, const QString& one, const QString& several,
               const std::pair<QString, QString>& closing = {}) {
    const bool single = items.size() == 1;
    return (single ? one : several) + listLines(items) + (single ? closing.first : closing.second);
}

QString fileList(const std::vector<std::string>& files) {
    return listLines(fromStd(files));
}

// The tables a pass could not process, told in the engine's Spanish sentence,
// which names the file that failed.
QStringList failuresOf(const MaintenanceReport& report) {
    QStringList list;
    for (const TableResult& table : report.tables)
        if (table.outcome == TableOutcome::Failed && table.error)
            list << ui::errorSentence(*table.error, table.file);
    return list;
}

// The sentence that opens what a pack or a reindex tells: for a pass that
// did every table, one that did some (those left undone are told after it),
// one that did none.
struct PassTexts {
    QString allDone;
    QString othersDone;
    QString noneDone;
};

QString inUseParagraph(const QStringList& inUse) {
    return listed(
        inUse,
        QStringLiteral("Esta tabla está en uso en otra ventana o en otro equipo y no se tocó:"),
        QStringLiteral("Estas tablas están en uso en otra ventana o en otro equipo y no se "
                       "tocaron:"),
        {QStringLiteral("\nCierre las ventanas o programas que la usan y vuelva a intentarlo."),
         QStringLiteral("\nCierre las ventanas o programas que las usan y vuelva a intentarlo.")});
}

// The tables a pass left undone, a paragraph for each reason.
QStringList undoneParagraphs(const MaintenanceReport& report) {
    QStringList paragraphs;
    if (const QStringList inUse = fromStd(report.files(TableOutcome::InUse)); !inUse.isEmpty())
        paragraphs << inUseParagraph(inUse);
    if (const QStringList missing = fromStd(report.files(TableOutcome::Missing));
        !missing.isEmpty())
        paragraphs << listed(missing,
                             QStringLiteral("Esta tabla no se encontró en la carpeta de datos:"),
                             QStringLiteral("Estas tablas no se encontraron en la carpeta de "
                                            "datos:"));
    if (const QStringList failed = failuresOf(report); !failed.isEmpty())
        paragraphs << listed(failed, QStringLiteral("Esta tabla no se pudo procesar:"),
                             QStringLiteral("Estas tablas no se pudieron procesar:"));
    return paragraphs;
}

// What the user must know about a pass: that it ended, for every table or
// for the others, then the tables left undone and why, a blank line between
// paragraphs.
QString maintenanceMessage(const MaintenanceReport& report, const PassTexts& says) {
    if (report.allDone()) return says.allDone;
    QStringList paragraphs{report.files(TableOutcome::Done).empty() ? says.noneDone
                                                                    : says.othersDone};
    paragraphs += undoneParagraphs(report);
    return paragraphs.join(QStringLiteral("\n\n"));
}

void append(MaintenanceReport& report, const MaintenanceReport& more) {
    report.tables.insert(report.tables.end(), more.tables.begin(), more.tables.end());
}

QString restoredText(const std::string& archivo, const ZipExtractReport& report) {
    QString text = QStringLiteral("La información del respaldo %1 quedó restaurada (%2 archivos).")
                       .arg(fromStd(archivo))
                       .arg(report.written.size());
    std::vector<std::string> skipped;
    for (const ZipSkipped& entry : report.skipped)
        skipped.push_back(entry.name);
    if (skipped.empty()) return text;
    return text + QStringLiteral(
                      "\nEstas entradas del archivo no son tablas del programa y no se "
                      "escribieron:%1")
                      .arg(fileList(skipped));
}

// Progress of a pass over tables, as steps offset.. of a whole of total.
TableStep tableSteps(ui::WorkProgress& progress, const QString& what, size_t offset, size_t total) {
    return [&progress, what, offset, total](const std::string& file, size_t index) {
        const int place = static_cast<int>(offset + index);
        const int count = static_cast<int>(total);
        progress.step(ui::stepLabel(what, fromStd(file), place, count), place, count);
    };
}

// Progress of an archive's files, which the user may stop.
ZipProgress zipSteps(ui::WorkProgress& progress, const QString& what) {
    return {[&progress, what](const std::string& name, size_t index, size_t count) {
                const int place = static_cast<int>(index);
                const int whole = static_cast<int>(count);
                progress.step(ui::stepLabel(what, fromStd(name), place, whole), place, whole);
            },
            [&progress] { return progress.cancelRequested(); }};
}

// What a restore came to: what the user is told, and the files it wrote.
struct Restored {
    QString told;
    std::vector<std::string> written;
};

// Restores the archive while the shared tables are closed.
Restored restoreClosed(const std::string& dir, const std::string& archivo,
                       const ZipProgress& progress) {
    try {
        const std::vector<std::string> held = tablesInUse(dir);
        if (!held.empty())
            return {
                QStringLiteral("No se restauró la información: estas tablas están en uso en otro "
                               "programa o en otro equipo:%1\nCiérrelas y vuelva a intentarlo.")
                    .arg(fileList(held)),
                {}};
        ZipExtractReport report = RESTAURACION(dir, archivo, progress);
        return {restoredText(archivo, report), std::move(report.written)};
    } catch (const ZipCancelled&) {
        return {QStringLiteral("Se canceló la restauración; no se cambió ninguna tabla."), {}};
    } catch (const std::exception& error) {
        return {QStringLiteral("No se pudo restaurar la información del respaldo %1; no se "
                               "cambió ninguna tabla.\n%2")
                    .arg(fromStd(archivo), ui::failureText(error)),
                {}};
    }
}

// One line for a table that did not open, with the way back when only a
// copy mends it.
QString failureLine(const std::string& dir, const std::exception& error) {
    return ui::failureText(error) + tableAdviceAfter(dir, error);
}

// A guard that runs each step whatever failed before, as the start's does,
// and keeps in failures one line for each step that failed.
StepGuard keepingFailures(const std::string& dir, QStringList& failures) {
    return [&dir, &failures](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& error) {
            const QString line = failureLine(dir, error);
            if (!failures.contains(line)) failures << line;
        }
    };
}

// The tables that stayed closed, as the user reads them.
QString closedTablesText(const QStringList& failures) {
    return listed(failures,
                  QStringLiteral("Esta tabla no se pudo abrir y quedó cerrada; las ventanas que "
                                 "la usan lo dirán al abrirse:"),
                  QStringLiteral("Estas tablas no se pudieron abrir y quedaron cerradas; las "
                                 "ventanas que las usan lo dirán al abrirse:"));
}

// What a command came to, then the tables it left closed, if any, after one
// blank line.
QString outcomeThenClosed(const QString& outcome, const QStringList& failures) {
    if (failures.isEmpty()) return outcome;
    return outcome + QStringLiteral("\n\n") + closedTablesText(failures);
}

// Opens again, each on its own, the shared tables among files that a pack or
// a reindex closed for its turn; keeps in failures a line for each that did not open.
void reopenShared(AppContext& context, const std::vector<std::string>& files,
                  QStringList& failures) {
    openSharedTables(context, keepingFailures(context.dataFolder, failures), files);
    ++context.servers.generation;
}

void runRespaldo(ui::CommandHost& host, AppContext& context) {
    const UserDialog user = messageBoxesOver(host.hostWindow());
    if (!closeWindowsFor(host, QStringLiteral("respaldar"), user)) return;
    const QScopedValueRollback<bool> reopening(context.servers.reopening, true);
    CIERRABD(context);
    MENSAJE dialog(host.hostWindow(), [&] { backUp(context, xbase::Date::today(), user); });
    ui::WINCENTRE2(&dialog);
    dialog.exec();
    QStringList failures;
    ABREBD(context, keepingFailures(context.dataFolder, failures));
    if (!failures.isEmpty()) user.tell(closedTablesText(failures));
}

// What the backup ended in, told once its progress dialog is gone.
QString backupOutcome(const std::string& dir, xbase::Date day, QWidget* window) {
    try {
        ui::LongWork work(window, QStringLiteral("Respaldo de la Información"), true);
        BackupResult result;
        work.run([&](ui::WorkProgress& progress) {
            result = RESPALDO(dir, day, zipSteps(progress, QStringLiteral("Respaldando")));
        });
        if (result.stored.empty())
            return QStringLiteral(
                "No se encontró ninguna tabla que respaldar; no se escribió ningún archivo.");
        return QStringLiteral("El respaldo quedó en %1 (%2 archivos).")
            .arg(fromStd(backupArchivePath(day)))
            .arg(result.stored.size());
    } catch (const ZipCancelled&) {
        return QStringLiteral("Se canceló el respaldo; el archivo %1 quedó como estaba.")
            .arg(fromStd(backupArchivePath(day)));
    } catch (const std::exception& error) {
        return QStringLiteral("No se pudo realizar el respaldo.\n%1").arg(ui::failureText(error));
    }
}

}  // namespace

UserDialog messageBoxesOver(QWidget* owner) {
    return {[owner](const QString& question) { return ui::yesNoBox(owner, question); },
            [owner](const QString& text) { ui::messageBox(owner, text); },
            [owner](const QString& question) {
                return ui::yesNoBox(owner, question, ui::kProgramCaption, ui::DefaultAnswer::No);
            },
            owner};
}

void registerMaintenanceCommands(ui::CommandRegistry& commands, AppContext& context) {
    commands.registerCommand(QStringLiteral("COMPACTAR"), [&context](ui::CommandHost& host) {
        packTables(context, messageBoxesOver(host.hostWindow()));
    });
    commands.registerCommand(QStringLiteral("REGENERAINDICES"), [&context](ui::CommandHost& host) {
        rebuildIndexes(context, messageBoxesOver(host.hostWindow()));
    });
    commands.registerCommand(QStringLiteral("RESPALDO"),
                             [&context](ui::CommandHost& host) { runRespaldo(host, context); });
    commands.registerCommand(QStringLiteral("RESTAURACION"), [&context](ui::CommandHost& host) {
        startRestore(host, context, messageBoxesOver(host.hostWindow()));
    });
}

void packTables(AppContext& context, const UserDialog& user) {
    const std::string dir = context.dataFolder;
    const std::vector<std::string>& records = COMPACTARTABLES();
    const size_t total = records.size() + 1;
    const QString what = QStringLiteral("Compactando");
    MaintenanceReport report;
    QStringList failures;
    {
        ui::LongWork work(user.window, QStringLiteral("Compactación de las tablas"), false);
        work.run([&](ui::WorkProgress& progress) {
            report = COMPACTAR(dir, records, tableSteps(progress, what, 0, total));
        });
        const QScopedValueRollback<bool> reopening(context.servers.reopening, true);
        closeSharedTables(context, {kPersonalTable});
        work.run([&](ui::WorkProgress& progress) {
            append(report,
                   COMPACTAR(dir, {kPersonalTable}, tableSteps(progress, what, total - 1, total)));
        });
        reopenShared(context, {kPersonalTable}, failures);
    }
    user.tell(outcomeThenClosed(
        maintenanceMessage(report, {QStringLiteral("La compactación de las tablas terminó."),
                                    QStringLiteral("La compactación de las demás tablas terminó."),
                                    QStringLiteral("No se compactó ninguna tabla.")}),
        failures));
}

void rebuildIndexes(AppContext& context, const UserDialog& user) {
    const std::vector<std::string> sharedFiles = {"VpRecetasMast.Dbf", "VpRecetasIng.Dbf",
                                                  context.CBDINGREDS, kPersonalTable};
    const std::string dir = context.dataFolder;
    const std::vector<std::string>& others = REGENERAINDICESTABLES();
    const size_t total = sharedFiles.size() + others.size();
    const QString what = QStringLiteral("Regenerando los índices de");
    MaintenanceReport report;
    QStringList failures;
    {
        ui::LongWork work(user.window, QStringLiteral("Regeneración de índices"), false);
        {
            const QScopedValueRollback<bool> reopening(context.servers.reopening, true);
            closeSharedTables(context, sharedFiles);
            work.run([&](ui::WorkProgress& progress) {
                report = REGENERAINDICES(dir, sharedFiles, tableSteps(progress, what, 0, total));
            });
            reopenShared(context, sharedFiles, failures);
        }
        work.run([&](ui::WorkProgress& progress) {
            append(report, REGENERAINDICES(dir, others,
                                           tableSteps(progress, what, sharedFiles.size(), total)));
        });
    }
    user.tell(outcomeThenClosed(
        maintenanceMessage(report,
                           {QStringLiteral("Los índices de las tablas quedaron regenerados."),
                            QStringLiteral("Los índices de las demás tablas quedaron regenerados."),
                            QStringLiteral("No se regeneró el índice de ninguna tabla.")}),
        failures));
}

void backUp(const AppContext& context, xbase::Date day, const UserDialog& user) {
    user.tell(backupOutcome(context.dataFolder, day, user.window));
}

void restore(AppContext& context, const std::string& archivo, const UserDialog& user) {
    const std::string dir = context.dataFolder;
    Restored restored;
    QStringList failures;
    {
        ui::LongWork work(user.window, QStringLiteral("Restauración de la Información"), true);
        const QScopedValueRollback<bool> reopening(context.servers.reopening, true);
        CIERRABD(context);
        work.run([&](ui::WorkProgress& progress) {
            restored =
                restoreClosed(dir, archivo, zipSteps(progress, QStringLiteral("Restaurando")));
        });
        // A table the restore wrote is the backup's, whatever the start found.
        std::erase_if(context.failedTables, [&](const std::string& table) {
            return xbase::namesTable(restored.written, table);
        });
        const StepGuard guard = keepingFailures(dir, failures);
        ABREBD(context, guard);
        guard([&] { FILLINGREDS(context, closedFoodTables(context)); });
    }
    user.tell(outcomeThenClosed(restored.told, failures));
}

QString restoreQuestion(const std::string& archivo) {
    const xbase::Date day = archiveDate(archivo);
    const QString backup = day.empty() ? fromStd(archivo) : ui::shownDateText(day);
    return QStringLiteral("Se restaurará el respaldo del %1. ").arg(backup) + ui::restoreReach() +
           QStringLiteral(" ¿Desea continuar?");
}

void restoreAsking(ui::CommandHost& host, AppContext& context, const std::string& archivo,
                   const UserDialog& user) {
    if (!user.confirm(restoreQuestion(archivo))) return;
    if (!closeWindowsFor(host, QStringLiteral("restaurar"), user)) return;
    restore(context, archivo, user);
}

void startRestore(ui::CommandHost& host, AppContext& context, const UserDialog& user) {
    std::vector<RestoreEntry> archives = restoreList(context.dataFolder);
    if (archives.empty()) {
        user.tell(QStringLiteral("No hay respaldos en la carpeta Respaldo"));
        return;
    }
    auto* dialog = new PRESTAURA(host.hostWindow(), std::move(archives),
                                 [&host, &context, user](const std::string& archivo) {
                                     restoreAsking(host, context, archivo, user);
                                 });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

bool closeWindowsFor(ui::CommandHost& host, const QString& action, const UserDialog& user) {
    if (host.childWindows().GETCHILDWINDOWS().isEmpty()) return true;
    if (!user.ask(QStringLiteral("Para %1 la información se cerrarán las ventanas abiertas. ¿Desea "
                                 "continuar?")
                      .arg(action)))
        return false;
    const bool closed = host.CLOSEALLCHILDREN();
    // Windows let go of their tables as they are destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!closed)
        user.tell(
            QStringLiteral("Alguna ventana no se cerró; cierre las ventanas abiertas y vuelva "
                           "a intentarlo."));
    return closed;
}

}  // namespace vitaplena
