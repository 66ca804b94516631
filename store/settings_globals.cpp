#include "store/settings_globals.h"

#include <algorithm>
#include <limits>

namespace vitaplena {
namespace {

template <typename T>
T toInteger(int value) {
    const long long low = std::numeric_limits<T>::min();
    const long long high = std::numeric_limits<T>::max();
    return static_cast<T>(std::clamp<long long>(value, low, high));
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

SettingsGlobals settingsGlobals(const SettingsRecord& record) {
    SettingsGlobals globals;
    globals.CNOMUSUARIO = text(record.usuario);
    globals.CDIRREPORTE1 = text(record.dir1);
    globals.CDIRREPORTE2 = text(record.dir2);
    globals.CDIRREPORTE3 = text(record.dir3);
    globals.CCOMPUERTO = text(record.puerto);
    globals.NCOMVELOCIDAD = toInteger<uint32_t>(record.velocidad);
    globals.NCOMPARIDAD = toInteger<uint8_t>(record.paridad);
    globals.NCOMBITSDATOS = toInteger<uint8_t>(record.bitsDatos);
    globals.NCOMSTOPBITS = toInteger<uint8_t>(record.stopBits);
    globals.NPONDERACN = record.ponderacion;
    globals.CREG01 = text(record.reg01);
    globals.CREG02 = text(record.reg02);
    globals.LBC418 = text(record.tanita).trimmed() == u"Tanita BC-418";
    return globals;
}

}  // namespace vitaplena
