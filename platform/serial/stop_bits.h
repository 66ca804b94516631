#pragma once

#include <cstdint>

namespace vitaplena {

// The device's stop-bit code (SERIAL::STOPBITS) for a configured count of stop bits: two
// give code 2; one, and a count never configured (0), give code 0, one stop bit. Parity plays
// no part, and one and a half stop bits are never asked for.
constexpr std::uint8_t stopBitsCode(int configuredStopBits) {
    return configuredStopBits >= 2 ? 2 : 0;
}

}  // namespace vitaplena
