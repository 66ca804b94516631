#include "store/shared_servers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "store/creators.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

QString withoutTrailingBlanks(const std::string& text) {
    QString value = QString::fromStdString(text);
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1) == QLatin1Char(' '))
        --end;
    value.truncate(end);
    return value;
}

QString withoutBlanks(const std::string& text) {
    const QString value = withoutTrailingBlanks(text);
    qsizetype start = 0;
    while (start < value.size() && value.at(start) == QLatin1Char(' '))
        ++start;
    return value.mid(start);
}

// A numeric field's value as an integer of type T; values outside T's range
// give its nearest bound rather than an undefined conversion.
template <typename T>
T toInteger(double value) {
    if (!std::isfinite(value)) return 0;
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = static_cast<double>(std::numeric_limits<T>::max());
    return static_cast<T>(std::clamp(std::trunc(value), low, high));
}

}  // namespace

std::unique_ptr<xbase::Table> openShared(const AppContext& context, const std::string& file) {
    return xbase::Table::open(xbase::resolvePath(context.dataFolder, file));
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
    const xbase::Table& control = *context.servers.OBDCONTROL;
    SettingsGlobals& globals = context.settings;
    const auto text = [&](const char* field) {
        return withoutTrailingBlanks(control.getString(field));
    };
    globals.CNOMUSUARIO = text("USUARIO");
    globals.CDIRREPORTE1 = text("Dir1");
    globals.CDIRREPORTE2 = text("Dir2");
    globals.CDIRREPORTE3 = text("Dir3");
    globals.CCOMPUERTO = text("PUERTO");
    globals.NCOMVELOCIDAD = toInteger<uint32_t>(control.getNumber("VELOCIDAD"));
    globals.NCOMPARIDAD = toInteger<uint8_t>(control.getNumber("PARIDAD"));
    globals.NCOMBITSDATOS = toInteger<uint8_t>(control.getNumber("BITSDATOS"));
    globals.NCOMSTOPBITS = toInteger<uint8_t>(control.getNumber("STOPBITS"));
    globals.NPONDERACN = toInteger<int32_t>(control.getNumber("Ponderacn"));
    const bool hasRegFields = control.fieldIndex("Reg01") && control.fieldIndex("Reg02");
    globals.CREG01 = hasRegFields ? text("Reg01") : QString();
    globals.CREG02 = hasRegFields ? text("Reg02") : QString();
    globals.LBC418 = withoutBlanks(control.getString("Tanita")) == QStringLiteral("Tanita BC-418");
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
