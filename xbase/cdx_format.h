#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "xbase/byte_order.h"
#include "xbase/date.h"

// The on-disk layout of compact compound (CDX) index files, as the DBFCDX
// family of programs writes it. Every offset, mask and encoding lives here so
// that the rest of the index code can be checked against the format notes.
namespace xbase::cdx {

inline constexpr uint32_t kPageSize = 512;
inline constexpr uint32_t kHeaderSize = 1024;  // a tag header takes two pages
inline constexpr uint32_t kNone = 0xFFFFFFFF;  // "no page" in sibling and root pointers
inline constexpr uint32_t kFreeListEnd = 0;    // what writers store after the last free page
inline constexpr uint16_t kMaxKeyLength = 240;
inline constexpr uint64_t kIndexLockOffset = 0x7FFFFFFE;

// Tag header (the directory's header is the one at offset 0).
namespace header {
inline constexpr size_t kRoot = 0;
inline constexpr size_t kFreeList = 4;  // only the directory's is used: one list per file
inline constexpr size_t kCounter = 8;   // BE32
inline constexpr size_t kKeyLength = 12;
inline constexpr size_t kOptions = 14;
inline constexpr size_t kSignature = 15;
inline constexpr size_t kHeaderLength = 16;  // LE16, 1024
inline constexpr size_t kPageLength = 18;    // LE16, 512
inline constexpr size_t kDescending = 502;
inline constexpr size_t kForOffset = 504;
inline constexpr size_t kForLength = 506;
inline constexpr size_t kKeyExprOffset = 508;
inline constexpr size_t kKeyExprLength = 510;
inline constexpr size_t kExpressions = 512;  // expression offsets count from here
inline constexpr size_t kExpressionSpace = 512;
inline constexpr uint8_t kSignatureValue = 0x01;
}  // namespace header

namespace option {
inline constexpr uint8_t kUnique = 0x01;
inline constexpr uint8_t kHasFor = 0x08;
inline constexpr uint8_t kCompact = 0x20;
inline constexpr uint8_t kCompound = 0x40;
inline constexpr uint8_t kStructural = 0x80;
inline constexpr uint8_t kDirectory = kCompact | kCompound | kStructural;  // 0xE0
inline constexpr uint8_t kTag = kCompact | kCompound;                      // 0x60
}  // namespace option

inline constexpr uint16_t kTagNameLength = 10;  // directory keys

// Every node.
namespace node {
inline constexpr size_t kAttributes = 0;  // LE16
inline constexpr size_t kKeyCount = 2;    // LE16
inline constexpr size_t kLeft = 4;
inline constexpr size_t kRight = 8;
inline constexpr uint16_t kRootBit = 0x01;
inline constexpr uint16_t kLeafBit = 0x02;
inline constexpr size_t kInteriorEntries = 12;
}  // namespace node

// Compact leaves.
namespace leaf {
inline constexpr size_t kFreeBytes = 12;   // LE16
inline constexpr size_t kRecordMask = 14;  // LE32
inline constexpr size_t kDupMask = 18;
inline constexpr size_t kTrailMask = 19;
inline constexpr size_t kRecordBits = 20;
inline constexpr size_t kDupBits = 21;
inline constexpr size_t kTrailBits = 22;
inline constexpr size_t kEntryBytes = 23;
inline constexpr size_t kEntries = 24;
inline constexpr size_t kSpace = kPageSize - kEntries;  // 488: entries plus stored key bytes
inline constexpr uint8_t kWrittenEntryBytes = 3;        // grown when record numbers need it
inline constexpr uint8_t kMaxEntryBytes = 8;
inline constexpr uint8_t kMaxRecordBits = 32;
}  // namespace leaf

// The bit width writers give to duplicate and trailing counts: the bit length of the key length.
uint8_t countBits(uint16_t keyLength);
// The number of interior entries that fit in one page.
size_t interiorCapacity(uint16_t keyLength);

// The index code reads its integers with the engine's one set of helpers.
using xbase::readBe32;
using xbase::readLe16;
using xbase::readLe32;
using xbase::writeBe32;
using xbase::writeLe16;
using xbase::writeLe32;

// Key encodings: numbers as order-preserving big-endian doubles, dates as
// their Julian day number encoded the same way, logicals as "T" or "F".
using NumericKey = std::array<uint8_t, 8>;
NumericKey encodeNumericKey(double value);
double decodeNumericKey(std::span<const uint8_t, 8> key);
NumericKey encodeDateKey(Date date);
Date decodeDateKey(std::span<const uint8_t, 8> key);
uint8_t encodeLogicalKey(bool value);

}  // namespace xbase::cdx

namespace xbase {

// What a tag is: its name and expressions stored byte-exact as written.
struct TagSpec {
    std::string name;
    std::string keyExpr;
    std::string forExpr;  // empty: every record
    uint16_t keyLength = 0;
    uint8_t fill = ' ';  // ' ' for character keys, 0 for numeric, date and logical keys
    bool descending = false;
    bool unique = false;
};

// One key of a tag, as listed or handed to a rebuild.
struct KeyEntry {
    std::vector<uint8_t> key;
    uint32_t recno = 0;
};

}  // namespace xbase
