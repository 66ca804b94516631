/*
 * Explains why a serial port's device could not be opened. lookUpPortFailure probes the device
 * file with access(). Only on a permission refusal does it stat() the file for its owning group,
 * and it also notes whether the configuration file exists. portNotOpenedMessage turns that record
 * into a Spanish message with the cause and, when the port has a configuration key, where to set
 * another device. portNotOpenedWholes lists the same paths the message puts on lines of their own,
 * so the caller can size the box to them.
 */
#include "assessment/port_open_failure.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>

#include "store/serial_ports.h"

namespace vitaplena {
namespace {

// The example of a key that sets the device of port.
QString exampleKey(const QString& key) {
    return key + QStringLiteral("=/dev/ttyUSB1");
}

QString joinCommand(const DeviceAccess& access) {
    return QStringLiteral("adduser %1 %2").arg(access.user, access.group);
}

QString noPermission(const QString& device, const DeviceAccess& access) {
    const QString refused =
        QStringLiteral("su usuario, \"%1\", no tiene permiso para usar el dispositivo\n%2")
            .arg(access.user, device);
    // When the owning group itself lacks read and write, joining it would give nothing, so the
    // message asks for permission on the device instead of membership.
    if (!access.groupMayUse)
        return refused + QStringLiteral(
                             ", ni el grupo \"%1\" al que pertenece. Pida al administrador del "
                             "equipo que le dé permiso de lectura y escritura sobre él.")
                             .arg(access.group);
    // Here the group may read and write, so adding the user to it is enough; the message then
    // gives the adduser command and says to log in again.
    return refused + QStringLiteral(
                         ", que pertenece al grupo \"%1\". Es lo usual con un adaptador serie "
                         "nuevo: pida al administrador del equipo que agregue su usuario a ese "
                         "grupo (%2) y vuelva a iniciar la sesión.")
                         .arg(access.group, joinCommand(access));
}

// Missing and NoPermission return their own texts; Other breaks out to the shared text below,
// which is also what any value the switch does not name gets.
QString why(const PortFailure& failure) {
    switch (failure.fault) {
        case DeviceFault::Missing:
            return QStringLiteral(
                       "no se encontró el dispositivo\n%1. Revise que el analizador, o su "
                       "adaptador serie, esté conectado.")
                .arg(failure.device);
        case DeviceFault::NoPermission:
            return noPermission(failure.device, failure.access);
        case DeviceFault::Other:
            break;
    }
    return QStringLiteral(
               "el dispositivo\n%1 existe, pero otro programa lo tiene abierto o no es un "
               "puerto serie.")
        .arg(failure.device);
}

QString whereSet(const PortFailure& failure, const QString& key) {
    QString text = QStringLiteral(
                       "Para usar otro dispositivo con %1, escriba su ruta en la clave \"%2\" de "
                       "la sección [%3] del archivo\n%4\n(por ejemplo, %5).")
                       .arg(failure.port, key, QString::fromUtf8(kSerialPortsSection),
                            failure.configFile, exampleKey(key));
    // Without the file, the message adds that it must be created with the section line written
    // above the key.
    if (!failure.configExists)
        text += QStringLiteral(
                    " El archivo aún no existe: créelo, con su carpeta si falta, y escriba en él "
                    "la línea [%1] y debajo la clave.")
                    .arg(QString::fromUtf8(kSerialPortsSection));
    return text;
}

// The key may be empty; the message and the list of paths then leave out the configuration part.
QString portKey(const QString& port) {
    return QString::fromStdString(serialPortKey(port.toStdString()));
}

// Gives the name of the effective user; an id with no passwd entry is shown as its number.
QString userName() {
    const uid_t uid = geteuid();
    if (const passwd* entry = getpwuid(uid)) return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(uid);
}

QString groupName(gid_t gid) {
    if (const group* entry = getgrgid(gid)) return QString::fromLocal8Bit(entry->gr_name);
    return QString::number(gid);
}

}  // namespace

DeviceFault deviceFault(const std::string& path) {
    // Absence is checked first, so a missing device is never reported as a permission problem; an
    // empty path counts as missing without a system call.
    if (path.empty() || ::access(path.c_str(), F_OK) != 0) return DeviceFault::Missing;
    // Only EACCES counts as no permission; any other failure, and a successful check, fall to
    // Other, since the device exists.
    if (::access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES)
        return DeviceFault::NoPermission;
    return DeviceFault::Other;
}

DeviceAccess deviceAccess(const std::string& path) {
    DeviceAccess access;
    access.user = userName();
    struct stat status {};
    // If stat fails, the user is still named, but the group stays empty and groupMayUse false.
    if (::stat(path.c_str(), &status) != 0) return access;
    access.group = groupName(status.st_gid);
    // Both group bits are required: a group with read but not write would not let its members open
    // the device for both.
    access.groupMayUse = (status.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    return access;
}

PortFailure lookUpPortFailure(const QString& port, const QString& device,
                              const QString& configFile) {
    PortFailure failure{port, device,     deviceFault(device.toStdString()),
                        {},   configFile, QFileInfo::exists(configFile)};
    // Access is looked up only for a permission fault, the one case whose message uses it.
    if (failure.fault == DeviceFault::NoPermission)
        failure.access = deviceAccess(device.toStdString());
    return failure;
}

QString portNotOpenedMessage(const PortFailure& failure) {
    // An empty device means the configuration was never read, so there is no device file to
    // examine and the reason says so instead.
    const QString reason = failure.device.isEmpty()
                               ? QStringLiteral(
                                     "no se pudo leer el archivo de configuración que dice qué "
                                     "dispositivo lo representa.")
                               : why(failure);
    QString text = QStringLiteral("No se pudo abrir el puerto %1: %2").arg(failure.port, reason);
    const QString key = portKey(failure.port);
    if (!key.isEmpty()) text += QStringLiteral("\n\n") + whereSet(failure, key);
    return text;
}

QStringList portNotOpenedWholes(const PortFailure& failure) {
    QStringList wholes;
    if (!failure.device.isEmpty()) wholes.append(failure.device);
    // The order follows the message: the device line first, then the configuration file, which the
    // message names only when the port has a key.
    if (!portKey(failure.port).isEmpty()) wholes.append(failure.configFile);
    return wholes;
}

}  // namespace vitaplena
