/*
 * Computes the sizes and key encodings of the CDX layout: count widths, how many interior entries
 * fit in a page, and byte strings for numbers, dates and logicals. These strings compare with
 * memcmp in the same order as the values they encode.
 */
#include "xbase/cdx_format.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace xbase::cdx {

// For example, bit_width(10) is 4 and bit_width(240) is 8.
uint8_t countBits(uint16_t keyLength) {
    return static_cast<uint8_t>(std::bit_width(keyLength));
}

size_t interiorCapacity(uint16_t keyLength) {
    // Each interior entry is its key plus 8 bytes. With a 10-byte key, (512 - 12) / 18 = 27
    // entries fit.
    return (kPageSize - node::kInteriorEntries) / (keyLength + 8u);
}

NumericKey encodeNumericKey(double value) {
    if (value == 0.0) value = 0.0;  // -0 sorts as 0
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    NumericKey key;
    for (int i = 0; i < 8; ++i)
        key[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    // Negative values have every byte inverted, so a larger magnitude sorts lower. Non-negative
    // values only gain the top bit, which puts them above all negatives: 1.0 (3FF0…) becomes
    // BFF0…, while -1.0 (BFF0…) becomes 400F….
    if (std::signbit(value)) {
        for (auto& b : key)
            b = static_cast<uint8_t>(~b);
    } else {
        key[0] ^= 0x80;
    }
    return key;
}

double decodeNumericKey(std::span<const uint8_t, 8> key) {
    NumericKey bytes;
    std::memcpy(bytes.data(), key.data(), 8);
    if (bytes[0] & 0x80) {
        bytes[0] ^= 0x80;
    } else {
        for (auto& b : bytes)
            b = static_cast<uint8_t>(~b);
    }
    uint64_t bits = 0;
    for (uint8_t b : bytes)
        bits = bits << 8 | b;
    return std::bit_cast<double>(bits);
}

NumericKey encodeDateKey(Date date) {
    return encodeNumericKey(static_cast<double>(date.julian()));
}

Date decodeDateKey(std::span<const uint8_t, 8> key) {
    return Date::fromJulian(static_cast<int32_t>(std::lround(decodeNumericKey(key))));
}

uint8_t encodeLogicalKey(bool value) {
    return value ? 'T' : 'F';
}

}  // namespace xbase::cdx
