#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vitaplena {

class INIFILESPEC;

// Whether a device file exists at a path.
using DeviceExists = std::function<bool(const std::string& path)>;

// The section of the user's configuration file that maps port names to devices.
inline constexpr std::string_view kSerialPortsSection = "Puertos";

// The key of kSerialPortsSection that sets the device of portName: "Com1" to "Com9" for those
// names in any letter case; empty for any other name, which is taken as a path.
std::string serialPortKey(std::string_view portName);

// The device that plays the serial port of that name on this workstation. The data folder is
// shared, device paths are not, so "Com1" to "Com9" (any letter case) are mapped in section
// "Puertos" of the user's configuration file, keys "Com1" to "Com9", whose value is the
// device's path (blanks around it ignored). Without a value, "ComN" is /dev/ttyUSB(N-1) when
// exists says that device is there, else /dev/ttyS(N-1). Any other name is taken as a path.
// Throws xbase::Error when the configuration file cannot be read.
std::string serialDevicePath(std::string_view portName, const INIFILESPEC& config,
                             const DeviceExists& exists);

// The same over the user's configuration file (WININIFILESPEC) and the devices of this
// machine.
std::string serialDevicePath(std::string_view portName);

}  // namespace vitaplena
