#include "store/windows/maintenance_commands.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_helpers.h"
#include "store/maintenance.h"
#include "store/respaldo.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "store/windows/mensaje.h"
#include "store/windows/prestaura.h"

namespace vitaplena {
namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

QString fileList(const std::vector<std::string>& files) {
    QString list;
    for (const std::string& file : files)
        list += QStringLiteral("\n    ") + fromStd(file);
    return list;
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

// Restores the archive while the shared tables are closed; what the user is told.
QString restoreClosed(const std::string& dir, const std::string& archivo) {
    const std::vector<std::string> held = tablesInUse(dir);
    if (!held.empty())
        return QStringLiteral(
                   "No se restauró la información: estas tablas están en uso en otro "
                   "programa o en otro equipo:%1\nCiérrelas y vuelva a intentarlo.")
            .arg(fileList(held));
    try {
        return restoredText(archivo, RESTAURACION(dir, archivo));
    } catch (const std::exception& error) {
        return QStringLiteral(
                   "No se pudo restaurar la información del respaldo %1; no se "
                   "cambió ninguna tabla.\n%2")
            .arg(fromStd(archivo), fromStd(error.what()));
    }
}

void runRespaldo(ui::CommandHost& host, AppContext& context) {
    const UserDialog user = messageBoxesOver(host.hostWindow());
    if (!closeWindowsFor(host, QStringLiteral("respaldar"), user)) return;
    CIERRABD(context);
    MENSAJE dialog(host.hostWindow(), [&] { backUp(context, xbase::Date::today(), user); });
    ui::WINCENTRE2(&dialog);
    dialog.exec();
    ABREBD(context);
}

void runRestauracion(ui::CommandHost& host, AppContext& context) {
    auto* dialog = new PRESTAURA(host.hostWindow(), restoreList(context.dataFolder),
                                 [&host, &context](const std::string& archivo) {
                                     const UserDialog user = messageBoxesOver(host.hostWindow());
                                     if (!closeWindowsFor(host, QStringLiteral("restaurar"), user))
                                         return;
                                     restore(context, archivo, user);
                                 });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

}  // namespace

UserDialog messageBoxesOver(QWidget* owner) {
    return {[owner](const QString& question) { return ui::yesNoBox(owner, question); },
            [owner](const QString& text) { ui::messageBox(owner, text); }};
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
    commands.registerCommand(QStringLiteral("RESTAURACION"),
                             [&context](ui::CommandHost& host) { runRestauracion(host, context); });
}

void packTables(AppContext& context, const UserDialog& user) {
    MaintenanceReport report = COMPACTAR(context.dataFolder, COMPACTARTABLES());
    closeServer(context.servers.OBDPERSONAL);
    append(report, COMPACTAR(context.dataFolder, {kPersonalTable}));
    context.servers.OBDPERSONAL = openShared(context, kPersonalTable);
    user.tell(fromStd(maintenanceMessage(report, "La compactación de las tablas terminó.")));
}

void rebuildIndexes(AppContext& context, const UserDialog& user) {
    SharedServers& servers = context.servers;
    const std::vector<std::pair<std::unique_ptr<xbase::Table>*, std::string>> shared = {
        {&servers.OBDRECETASMAST, "VpRecetasMast.Dbf"},
        {&servers.OBDRECETASING, "VpRecetasIng.Dbf"},
        {&servers.OBDINGREDS, context.CBDINGREDS},
        {&servers.OBDPERSONAL, kPersonalTable},
    };
    std::vector<std::string> sharedFiles;
    for (const auto& [server, file] : shared) {
        closeServer(*server);
        sharedFiles.push_back(file);
    }
    MaintenanceReport report = REGENERAINDICES(context.dataFolder, sharedFiles);
    for (const auto& [server, file] : shared)
        *server = openShared(context, file);
    append(report, REGENERAINDICES(context.dataFolder, REGENERAINDICESTABLES()));
    user.tell(
        fromStd(maintenanceMessage(report, "Los índices de las tablas quedaron regenerados.")));
}

void backUp(const AppContext& context, xbase::Date day, const UserDialog& user) {
    try {
        const BackupResult result = RESPALDO(context.dataFolder, day);
        if (result.stored.empty()) {
            user.tell(
                QStringLiteral("No se encontró ninguna tabla que respaldar; no se escribió "
                               "ningún archivo."));
            return;
        }
        user.tell(QStringLiteral("El respaldo quedó en %1 (%2 archivos).")
                      .arg(fromStd(backupArchivePath(day)))
                      .arg(result.stored.size()));
    } catch (const std::exception& error) {
        user.tell(
            QStringLiteral("No se pudo realizar el respaldo.\n%1").arg(fromStd(error.what())));
    }
}

void restore(AppContext& context, const std::string& archivo, const UserDialog& user) {
    CIERRABD(context);
    user.tell(restoreClosed(context.dataFolder, archivo));
    ABREBD(context);
    FILLINGREDS(context);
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
