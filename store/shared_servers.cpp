#include "store/shared_servers.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "store/creators.h"
#include "store/maintenance.h"
#include "store/settings_globals.h"
#include "store/shared_open.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

const std::string kSettingsTable = "Vitaplena.DBF";

// Each shared table's server (const with a const context) and file name, in
// the order ABREBD opens them.
template <typename Context>
auto slotsOf(Context& context) {
    auto& servers = context.servers;
    using Server = decltype(&servers.OBDCONTROL);
    return std::array<std::pair<Server, std::string>, 5>{{
        {&servers.OBDRECETASMAST, "VpRecetasMast.Dbf"},
        {&servers.OBDRECETASING, "VpRecetasIng.Dbf"},
        {&servers.OBDCONTROL, kSettingsTable},
        {&servers.OBDINGREDS, context.CBDINGREDS},
        {&servers.OBDPERSONAL, kPersonalTable},
    }};
}

}  // namespace

std::unique_ptr<xbase::Table> openShared(const AppContext& context, const std::string& file) {
    return openSharedTable(context.dataFolder, file);
}

std::string notOpenText(std::string_view file) {
    return "La tabla " + std::string(file) +
           " no está abierta: no se pudo abrir al iniciar el programa o al reabrirla tras un "
           "respaldo, una restauración, una compactación o una regeneración de índices.";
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
    const std::string& dir = context.dataFolder;
    guard([&] {
        if (xbase::pathExists(dir, "VpRecetasMast.Dbf")) return;
        // Recipe lines without their master are still the practice's recipes.
        if (!xbase::pathExists(dir, "VpRecetasIng.Dbf")) CREATE_VPRECETASING(dir);
        CREATE_VPRECETASMAST(dir);
    });
    std::vector<std::string> files = sharedTableFiles(context);
    std::erase_if(files,
                  [&](const std::string& file) { return xbase::namesTable(leftClosed, file); });
    openSharedTables(context, guard, files);
    if (!xbase::namesTable(leftClosed, kSettingsTable)) guard([&] { SETGLOBALES(context); });
}

void ABREBD(AppContext& context) {
    FirstFailure failure;
    ABREBD(context, failure.guard());
    failure.rethrow();
}

std::vector<std::string> sharedTableFiles(const AppContext& context) {
    std::vector<std::string> files;
    for (const auto& [server, file] : slotsOf(context))
        files.push_back(file);
    return files;
}

void openSharedTables(AppContext& context, const StepGuard& guard,
                      const std::vector<std::string>& files) {
    for (const auto& [server, file] : slotsOf(context))
        if (xbase::namesTable(files, file)) guard([&] { *server = openShared(context, file); });
}

void closeSharedTables(AppContext& context, const std::vector<std::string>& files) {
    for (const auto& [server, file] : slotsOf(context))
        if (xbase::namesTable(files, file)) closeServer(*server);
}

std::vector<std::string> closedSharedTables(const AppContext& context,
                                            const std::vector<std::string>& files) {
    std::vector<std::string> closed;
    for (const std::string& wanted : files)
        for (const auto& [server, file] : slotsOf(context))
            if (xbase::sameTableName(file, wanted) && !*server) closed.push_back(file);
    return closed;
}

std::vector<std::string> closedFoodTables(const AppContext& context) {
    return closedSharedTables(context, {context.CBDINGREDS, kPersonalTable});
}

void SETGLOBALES(AppContext& context) {
    context.settings = settingsGlobals(
        readSettingsRecord(serverTable(context.servers.OBDCONTROL, kSettingsTable)));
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
