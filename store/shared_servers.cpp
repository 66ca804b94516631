#include "store/shared_servers.h"

#include <stdexcept>
#include <utility>

#include "store/creators.h"
#include "store/settings_globals.h"
#include "store/shared_open.h"
#include "xbase/file_resolver.h"

namespace vitaplena {

std::unique_ptr<xbase::Table> openShared(const AppContext& context, const std::string& file) {
    return openSharedTable(context.dataFolder, file);
}

std::string notOpenText(std::string_view file) {
    return "La tabla " + std::string(file) +
           " no está abierta: no se pudo abrir al iniciar el programa o al restaurar un "
           "respaldo.";
}

xbase::Table& serverTable(const std::unique_ptr<xbase::Table>& server, std::string_view file) {
    if (!server) throw std::runtime_error(notOpenText(file));
    return *server;
}

void closeServer(std::unique_ptr<xbase::Table>& server) {
    if (server) server->close();
    server.reset();
}

void ABREBD(AppContext& context, const StepGuard& guard,
            const std::vector<std::string>& leftClosed) {
    const auto closed = [&](std::string_view file) { return xbase::namesTable(leftClosed, file); };
    const std::string& dir = context.dataFolder;
    guard([&] {
        if (xbase::pathExists(dir, "VpRecetasMast.Dbf")) return;
        // Recipe lines without their master are still the practice's recipes.
        if (!xbase::pathExists(dir, "VpRecetasIng.Dbf")) CREATE_VPRECETASING(dir);
        CREATE_VPRECETASMAST(dir);
    });
    SharedServers& servers = context.servers;
    const std::pair<std::unique_ptr<xbase::Table>*, std::string> shared[] = {
        {&servers.OBDRECETASMAST, "VpRecetasMast.Dbf"},
        {&servers.OBDRECETASING, "VpRecetasIng.Dbf"},
        {&servers.OBDCONTROL, "Vitaplena.DBF"},
        {&servers.OBDINGREDS, context.CBDINGREDS},
        {&servers.OBDPERSONAL, "Personal.DBF"},
    };
    for (const auto& [server, file] : shared)
        if (!closed(file)) guard([&] { *server = openShared(context, file); });
    if (!closed("Vitaplena.DBF")) guard([&] { SETGLOBALES(context); });
}

void ABREBD(AppContext& context) {
    FirstFailure failure;
    ABREBD(context, failure.guard());
    failure.rethrow();
}

void SETGLOBALES(AppContext& context) {
    context.settings = settingsGlobals(
        readSettingsRecord(serverTable(context.servers.OBDCONTROL, "Vitaplena.DBF")));
}

void CIERRABD(AppContext& context) {
    SharedServers& servers = context.servers;
    closeServer(servers.OBDRECETASMAST);
    closeServer(servers.OBDRECETASING);
    closeServer(servers.OBDCONTROL);
    closeServer(servers.OBDINGREDS);
    closeServer(servers.OBDPERSONAL);
}

}  // namespace vitaplena
