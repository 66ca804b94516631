#pragma once

#include <QString>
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

// The message of a port that could not be opened: port, the device that plays
// it (empty when the configuration could not be read) and why, then the key
// of section "Puertos" of configFile where another device is set for it.
QString portNotOpenedMessage(const QString& port, const QString& device, DeviceFault fault,
                             const QString& configFile);

}  // namespace vitaplena
