#include "store/shared_servers.h"

#include "store/creators.h"
#include "store/settings_globals.h"
#include "store/shared_open.h"
#include "xbase/file_resolver.h"

namespace vitaplena {

std::unique_ptr<xbase::Table> openShared(const AppContext& context, const std::string& file) {
    return openSharedTable(context.dataFolder, file);
}

void closeServer(std::unique_ptr<xbase::Table>& server) {
    if (server) server->close();
    server.reset();
}

void ABREBD(AppContext& context) {
    const std::string& dir = context.dataFolder;
    if (!xbase::pathExists(dir, "VpRecetasMast.Dbf")) {
        // Recipe lines without their master are still the practice's recipes.
        if (!xbase::pathExists(dir, "VpRecetasIng.Dbf")) CREATE_VPRECETASING(dir);
        CREATE_VPRECETASMAST(dir);
    }
    SharedServers& servers = context.servers;
    servers.OBDRECETASMAST = openShared(context, "VpRecetasMast.Dbf");
    servers.OBDRECETASING = openShared(context, "VpRecetasIng.Dbf");
    servers.OBDCONTROL = openShared(context, "Vitaplena.DBF");
    servers.OBDINGREDS = openShared(context, context.CBDINGREDS);
    servers.OBDPERSONAL = openShared(context, "Personal.DBF");
    SETGLOBALES(context);
}

void SETGLOBALES(AppContext& context) {
    context.settings = settingsGlobals(readSettingsRecord(*context.servers.OBDCONTROL));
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
