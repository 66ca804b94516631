#include "assessment/port_open_failure.h"

#include <unistd.h>

#include <cerrno>

#include "store/serial_ports.h"

namespace vitaplena {
namespace {

QString why(const QString& device, DeviceFault fault) {
    switch (fault) {
        case DeviceFault::Missing:
            return QStringLiteral(
                       "no se encontró el dispositivo %1. Revise que el analizador, o su "
                       "adaptador serie, esté conectado.")
                .arg(device);
        case DeviceFault::NoPermission:
            return QStringLiteral(
                       "su usuario no tiene permiso para usar el dispositivo %1. Es lo usual con "
                       "un adaptador serie nuevo: en Debian el usuario debe pertenecer al grupo "
                       "\"dialout\"; pida al administrador del equipo que lo agregue (adduser "
                       "<usuario> dialout) y vuelva a iniciar la sesión.")
                .arg(device);
        case DeviceFault::Other:
            break;
    }
    return QStringLiteral(
               "el dispositivo %1 existe, pero otro programa lo tiene abierto o no es un puerto "
               "serie.")
        .arg(device);
}

QString whereSet(const QString& port, const QString& configFile) {
    const QString key = QString::fromStdString(serialPortKey(port.toStdString()));
    return QStringLiteral(
               "Para usar otro dispositivo con %1, escriba su ruta en la clave \"%2\" de la "
               "sección [%3] del archivo %4 (por ejemplo %2=/dev/ttyUSB1).")
        .arg(port, key, QString::fromUtf8(kSerialPortsSection), configFile);
}

}  // namespace

DeviceFault deviceFault(const std::string& path) {
    if (path.empty() || ::access(path.c_str(), F_OK) != 0) return DeviceFault::Missing;
    if (::access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES)
        return DeviceFault::NoPermission;
    return DeviceFault::Other;
}

QString portNotOpenedMessage(const QString& port, const QString& device, DeviceFault fault,
                             const QString& configFile) {
    const QString reason = device.isEmpty()
                               ? QStringLiteral(
                                     "no se pudo leer el archivo de configuración que dice qué "
                                     "dispositivo lo representa.")
                               : why(device, fault);
    QString text = QStringLiteral("No se pudo abrir el puerto %1: %2").arg(port, reason);
    if (!serialPortKey(port.toStdString()).empty())
        text += QStringLiteral("\n\n") + whereSet(port, configFile);
    return text;
}

}  // namespace vitaplena
