#include "store/serial_ports.h"

#include <filesystem>
#include <optional>

#include "store/inifilespec.h"
#include "store/inifilespec_win.h"

namespace vitaplena {
namespace {

// N of "ComN" for N from 1 to 9, whatever the letter case.
std::optional<int> portNumber(std::string_view name) {
    if (name.size() != 4) return std::nullopt;
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    if (lower(name[0]) != 'c' || lower(name[1]) != 'o' || lower(name[2]) != 'm')
        return std::nullopt;
    if (name[3] < '1' || name[3] > '9') return std::nullopt;
    return name[3] - '0';
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string serialPortKey(std::string_view portName) {
    const std::optional<int> number = portNumber(portName);
    return number ? "Com" + std::to_string(*number) : std::string();
}

std::string serialDevicePath(std::string_view portName, const INIFILESPEC& config,
                             const DeviceExists& exists) {
    const std::optional<int> number = portNumber(portName);
    if (!number) return std::string(portName);
    std::string mapped = trimmed(config.GETSTRING(kSerialPortsSection, serialPortKey(portName)));
    if (!mapped.empty()) return mapped;
    const std::string usb = "/dev/ttyUSB" + std::to_string(*number - 1);
    if (exists(usb)) return usb;
    return "/dev/ttyS" + std::to_string(*number - 1);
}

std::string serialDevicePath(std::string_view portName) {
    const auto exists = [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    };
    return serialDevicePath(portName, WININIFILESPEC(), exists);
}

}  // namespace vitaplena
