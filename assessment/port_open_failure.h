#pragma once

#include <QString>
#include <QStringList>
#include <string>

// Why the analyser's port could not be opened, told so that the user can act
// on it: the device tried, what kept it from opening, and where another
// device is set for the port.
namespace vitaplena {

// What the device file shows after an open of it failed.
enum class DeviceFault {
    Missing,       // no device at the path: not plugged in, or another name
    NoPermission,  // the user may not read and write it
    Other,         // there and allowed: another program holds it, or it is no serial line
};

// Looks at the device file at path; an empty path is Missing.
DeviceFault deviceFault(const std::string& path);

// Who may use a device: the group that owns it, whether that group may read
// and write it, and the user the program runs as. Names the system does not
// know are given as their numbers.
struct DeviceAccess {
    QString group;
    bool groupMayUse = false;
    QString user;
};

// The access of the device file at path and of this process's user.
DeviceAccess deviceAccess(const std::string& path);

// What the message of a port that could not be opened tells.
struct PortFailure {
    QString port;
    QString device;  // the device that plays the port; empty when the configuration was unread
    DeviceFault fault = DeviceFault::Missing;
    DeviceAccess access;  // read when fault is NoPermission
    QString configFile;
    bool configExists = false;
};

// The failure of port's device, looked up on this system: why it did not
// open, who may use it, whether the configuration file exists.
PortFailure lookUpPortFailure(const QString& port, const QString& device,
                              const QString& configFile);

// The message of a port that could not be opened: the port, the device that
// plays it and why, then the key of section "Puertos" of the configuration
// file where another device is set for it, and that the file is to be made
// when it does not exist yet. The paths start lines of their own.
QString portNotOpenedMessage(const PortFailure& failure);

// The paths the message names, each at the start of a line: the box is to be
// as wide as they are, so that none is broken across lines.
QStringList portNotOpenedWholes(const PortFailure& failure);

}  // namespace vitaplena
