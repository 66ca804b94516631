/*
 * Checks the message shown when an analyser's serial port does not open. A PortFailure carries the
 * port name, the device path, a DeviceFault, the DeviceAccess (group, whether that group may use
 * the device, and user), the configuration path, and whether that file exists.
 * portNotOpenedMessage turns a PortFailure into Spanish text, and portNotOpenedWholes lists the
 * paths in that text. deviceAccess and lookUpPortFailure read these facts from the file system, so
 * the last two tests make real files in a temporary folder.
 */
#include "assessment/port_open_failure.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/xbase/support/temp_dir.h"

// The message of an analyser port that did not open: the device tried, why,
// and where another device is set; the permission advice names the group
// that owns the device and the user, as the system has them.
namespace vitaplena {
namespace {

const QString kConfig = QStringLiteral("/home/ana/.config/Vitaplena/win.ini");

// This is the closing paragraph of every message whose port is a key name. It tells where to set
// another device: the "Com4" key of the [Puertos] section in the configuration file.
const QString kWhereSet = QStringLiteral(
    "\n\nPara usar otro dispositivo con Com4, escriba su ruta en la clave \"Com4\" de la sección "
    "[Puertos] del archivo\n/home/ana/.config/Vitaplena/win.ini\n(por ejemplo, "
    "Com4=/dev/ttyUSB1).");

// Builds a failure of port Com4 on /dev/ttyACM0. The access is left empty unless a case passes
// one, since only the NoPermission messages name a group or user. configExists defaults to true,
// so only the case that passes false gets the advice to create the file.
PortFailure failure(DeviceFault fault, DeviceAccess access = {}, bool configExists = true) {
    return {QStringLiteral("Com4"),
            QStringLiteral("/dev/ttyACM0"),
            fault,
            access,
            kConfig,
            configExists};
}

// The permission message takes one of two forms. When the owning group may read and write the
// device, it advises adding the user to that group. When the group may not, it asks for read and
// write permission instead.
TEST(PortOpenFailure, TheMessageNamesTheDeviceWhyAndWhereAnotherIsSet) {
    const struct {
        const char* name;
        PortFailure failure;
        QString told;
    } cases[] = {
        {"missing", failure(DeviceFault::Missing),
         QStringLiteral("No se pudo abrir el puerto Com4: no se encontró el dispositivo\n"
                        "/dev/ttyACM0. Revise que el analizador, o su adaptador serie, esté "
                        "conectado.") +
             kWhereSet},
        {"the group that owns it may use it",
         failure(DeviceFault::NoPermission, {QStringLiteral("uucp"), true, QStringLiteral("ana")}),
         QStringLiteral("No se pudo abrir el puerto Com4: su usuario, \"ana\", no tiene permiso "
                        "para usar el dispositivo\n/dev/ttyACM0, que pertenece al grupo \"uucp\". "
                        "Es lo usual con un adaptador serie nuevo: pida al administrador del "
                        "equipo que agregue su usuario a ese grupo (adduser ana uucp) y vuelva a "
                        "iniciar la sesión.") +
             kWhereSet},
        {"not even its group may use it",
         failure(DeviceFault::NoPermission, {QStringLiteral("root"), false, QStringLiteral("ana")}),
         QStringLiteral("No se pudo abrir el puerto Com4: su usuario, \"ana\", no tiene permiso "
                        "para usar el dispositivo\n/dev/ttyACM0, ni el grupo \"root\" al que "
                        "pertenece. Pida al administrador del equipo que le dé permiso de "
                        "lectura y escritura sobre él.") +
             kWhereSet},
        {"there but no serial line", failure(DeviceFault::Other),
         QStringLiteral("No se pudo abrir el puerto Com4: el dispositivo\n/dev/ttyACM0 existe, "
                        "pero otro programa lo tiene abierto o no es un puerto serie.") +
             kWhereSet},
        {"no configuration file yet", failure(DeviceFault::Missing, {}, false),
         QStringLiteral("No se pudo abrir el puerto Com4: no se encontró el dispositivo\n"
                        "/dev/ttyACM0. Revise que el analizador, o su adaptador serie, esté "
                        "conectado.") +
             kWhereSet +
             QStringLiteral(" El archivo aún no existe: créelo, con su carpeta si falta, y "
                            "escriba en él la línea [Puertos] y debajo la clave.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(portNotOpenedMessage(c.failure), c.told);
    }
}

// When the port is itself a device path there is no key to write, so the closing [Puertos]
// paragraph is dropped and only the device path is listed.
TEST(PortOpenFailure, APortGivenAsAPathHasNoKeyToSet) {
    PortFailure path = failure(DeviceFault::Missing);
    path.port = path.device;
    EXPECT_EQ(portNotOpenedMessage(path),
              QStringLiteral("No se pudo abrir el puerto /dev/ttyACM0: no se encontró el "
                             "dispositivo\n/dev/ttyACM0. Revise que el analizador, o su adaptador "
                             "serie, esté conectado."));
    EXPECT_EQ(portNotOpenedWholes(path), QStringList{QStringLiteral("/dev/ttyACM0")});
}

// For a named port both paths appear in the message, so both are listed, device first.
TEST(PortOpenFailure, TheDeviceAndTheConfigurationFileAreKeptWhole) {
    EXPECT_EQ(portNotOpenedWholes(failure(DeviceFault::Missing)),
              QStringList({QStringLiteral("/dev/ttyACM0"), kConfig}));
}

// A file of this process's own group stands for the device: its group, and
// whether that group may read and write it, come from the file.
TEST(PortOpenFailure, TheAccessOfADeviceIsReadFromItsFile) {
    xbase::testing::TempDir dir;
    const std::string device = dir.file("ttyACM0");
    std::ofstream(device) << "x";
    // The file is created with the process's effective group, so the expected group name is read
    // from the system rather than written into the test.
    const group* own = getgrgid(getegid());
    ASSERT_NE(own, nullptr);
    // Of these modes, only 0660 gives the group both read and write. 0600 gives the group nothing
    // and 0640 gives it read only, so groupMayUse holds for the first mode alone.
    for (const mode_t mode : {mode_t{0660}, mode_t{0600}, mode_t{0640}}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(device.c_str(), mode), 0);
        const DeviceAccess access = deviceAccess(device);
        EXPECT_EQ(access.group, QString::fromLocal8Bit(own->gr_name));
        EXPECT_EQ(access.groupMayUse, mode == 0660);
        EXPECT_FALSE(access.user.isEmpty());
    }
}

// The device file is never created, so the fault is Missing. Only configExists changes once the
// configuration file has been written.
TEST(PortOpenFailure, TheLookUpSaysWhetherTheConfigurationFileExists) {
    xbase::testing::TempDir dir;
    const QString config = QString::fromStdString(dir.file("win.ini"));
    const QString device = QString::fromStdString(dir.file("ttyACM0"));
    EXPECT_FALSE(lookUpPortFailure(QStringLiteral("Com1"), device, config).configExists);
    std::ofstream(config.toStdString()) << "[Puertos]\n";
    const PortFailure found = lookUpPortFailure(QStringLiteral("Com1"), device, config);
    EXPECT_TRUE(found.configExists);
    EXPECT_EQ(found.fault, DeviceFault::Missing);
}

}  // namespace
}  // namespace vitaplena
