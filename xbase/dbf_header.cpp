/*
 * Builds, reads and writes the header of a DBF file together with its field descriptors. forFields
 * creates a header from caller specs, with describe validating each field and fixing its size.
 * parseAllowingShortFile decodes header bytes and checks the version, the lengths and the field
 * list. parse adds a check that the file is long enough for the stated record count. serialize
 * writes the same layout back. Character fields keep the high byte of their length in the decimals
 * byte, both when read and when written.
 */
#include "xbase/dbf_header.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

#include "xbase/byte_order.h"
#include "xbase/dbf_format.h"
#include "xbase/error.h"

namespace xbase {
namespace {

[[noreturn]] void damaged(const std::string& path, const std::string& what) {
    throw Error(ErrorCode::Damaged, "open", path + ": " + what, path);
}

bool validName(const std::string& name) {
    // Names must be 1 to 10 characters long, start with a letter, and contain only letters, digits
    // and '_'.
    if (name.empty() || name.size() > 10 || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// The length and decimals a field of this type must have, or an error.
FieldDescriptor describe(const FieldSpec& spec) {
    FieldDescriptor d;
    d.name = spec.name;
    // Names are stored in upper case. The duplicate check in forFields compares these upper case
    // names, so "a" and "A" collide.
    std::transform(d.name.begin(), d.name.end(), d.name.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    d.type = static_cast<char>(std::toupper(static_cast<unsigned char>(spec.type)));
    int length = spec.length;
    int decimals = spec.decimals;
    // Date, logical and memo fields have fixed sizes that override whatever the spec asked for.
    switch (d.type) {
        case 'D':
            length = 8, decimals = 0;
            break;
        case 'L':
            length = 1, decimals = 0;
            break;
        case 'M':
            length = 10, decimals = 0;
            break;
        case 'C':
            decimals = 0;
            break;
        case 'N':
            // For N fields, decimals must leave room for the point and at least one digit, so a
            // length of 5 allows at most 3 decimals.
            if (decimals < 0 || (decimals > 0 && decimals > length - 2))
                throw Error(ErrorCode::Type, "create",
                            "field " + spec.name + ": decimals do not fit its length");
            break;
        default:
            throw Error(
                ErrorCode::Type, "create",
                "field " + spec.name + ": unknown type '" + std::string(1, spec.type) + "'");
    }
    // The length is checked after the switch, so the fixed sizes set there always pass. Character
    // fields may be up to 254 long and the others up to 20.
    const int maxLength = d.type == 'C' ? 254 : 20;
    if (length < 1 || length > maxLength)
        throw Error(ErrorCode::Type, "create", "field " + spec.name + ": bad length");
    if (!validName(spec.name))
        throw Error(ErrorCode::Type, "create", "bad field name '" + spec.name + "'");
    d.length = static_cast<uint16_t>(length);
    d.decimals = static_cast<uint8_t>(decimals);
    return d;
}

bool knownVersion(uint8_t v) {
    return v == dbf::kVersionPlain || v == dbf::kVersionWithMemo || v == dbf::kVersionDbase3Memo ||
           v == dbf::kVersionVfp || v == dbf::kVersionVfpAutoinc;
}

}  // namespace

bool DbfHeader::hasMemo() const {
    return std::any_of(fields.begin(), fields.end(),
                       [](const FieldDescriptor& f) { return f.type == 'M'; });
}

DbfHeader DbfHeader::forFields(const std::vector<FieldSpec>& specs) {
    if (specs.empty() || specs.size() > dbf::kMaxFields)
        throw Error(ErrorCode::Type, "create", "a table needs 1 to 2046 fields");
    DbfHeader h;
    // Byte 0 of each record is reserved before the first field, so offsets start at 1.
    uint32_t offset = 1;
    for (const FieldSpec& spec : specs) {
        FieldDescriptor d = describe(spec);
        for (const FieldDescriptor& other : h.fields)
            if (other.name == d.name)
                throw Error(ErrorCode::Type, "create", "field " + d.name + " appears twice");
        d.offset = offset;
        offset += d.length;
        h.fields.push_back(std::move(d));
    }
    // Checked once all field lengths are summed; the record length has to fit in the 16-bit header
    // field.
    if (offset > dbf::kMaxRecordLength)
        throw Error(ErrorCode::Type, "create", "the record is longer than 65535 bytes");
    h.version = h.hasMemo() ? dbf::kVersionWithMemo : dbf::kVersionPlain;
    h.recordLength = static_cast<uint16_t>(offset);
    // The header is 32 bytes, plus 32 per descriptor, plus 2 bytes for the terminator and one zero
    // byte. Three fields give 32 + 96 + 2 = 130.
    h.headerLength =
        static_cast<uint16_t>(dbf::kHeaderSize + dbf::kDescriptorSize * specs.size() + 2);
    h.codePage = dbf::kCodePageWindows1252;
    h.stampToday();
    return h;
}

void DbfHeader::stampToday() {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    updateYear = local.tm_year + 1900;
    updateMonth = local.tm_mon + 1;
    updateDay = local.tm_mday;
}

DbfHeader DbfHeader::parse(const std::vector<uint8_t>& bytes, uint64_t fileSize,
                           const std::string& path) {
    DbfHeader h = parseAllowingShortFile(bytes, path);
    // The product is computed in 64 bits, because a 32-bit count multiplied by a 16-bit length can
    // exceed 32 bits.
    const uint64_t needed = h.headerLength + static_cast<uint64_t>(h.recordCount) * h.recordLength;
    if (needed > fileSize)
        damaged(path, "the header counts " + std::to_string(h.recordCount) +
                          " records but the file holds only " +
                          std::to_string(h.recordsIn(fileSize)));
    return h;
}

DbfHeader DbfHeader::parseAllowingShortFile(const std::vector<uint8_t>& bytes,
                                            const std::string& path) {
    if (bytes.size() < dbf::kHeaderSize) damaged(path, "shorter than a table header");
    const uint8_t* p = bytes.data();
    DbfHeader h;
    h.version = p[dbf::kOffVersion];
    if (!knownVersion(h.version)) damaged(path, "not a DBF table (unknown version byte)");
    // The year byte counts years from 1900.
    h.updateYear = 1900 + p[dbf::kOffUpdateYear];
    h.updateMonth = p[dbf::kOffUpdateYear + 1];
    h.updateDay = p[dbf::kOffUpdateYear + 2];
    h.recordCount = readLe32(p + dbf::kOffRecordCount);
    h.headerLength = readLe16(p + dbf::kOffHeaderLength);
    h.recordLength = readLe16(p + dbf::kOffRecordLength);
    h.flags = p[dbf::kOffFlags];
    h.codePage = p[dbf::kOffCodePage];
    // The header length must cover the 32-byte header plus at least a terminator byte, and it must
    // lie within the bytes that were read.
    if (h.headerLength < dbf::kHeaderSize + 1 || h.headerLength > bytes.size())
        damaged(path, "header length out of range");
    if (h.recordLength < 1) damaged(path, "record length is zero");

    uint32_t offset = 1;
    // Descriptors are read until the 0x0D terminator or the end of the header, whichever comes
    // first.
    for (uint32_t at = dbf::kHeaderSize; at < h.headerLength && p[at] != dbf::kTerminator;
         at += dbf::kDescriptorSize) {
        // A descriptor that would cross the end of the header is reported as damage.
        if (at + dbf::kDescriptorSize > h.headerLength)
            damaged(path, "field list runs past the header");
        const uint8_t* d = p + at;
        FieldDescriptor f;
        // The name ends at the first zero byte, or after 11 bytes if there is none.
        const auto* nameEnd = std::find(d, d + dbf::kFieldNameSize, 0);
        f.name.assign(reinterpret_cast<const char*>(d), reinterpret_cast<const char*>(nameEnd));
        f.type = static_cast<char>(d[dbf::kOffFieldType]);
        f.length = d[dbf::kOffFieldLength];
        f.decimals = d[dbf::kOffFieldDecimals];
        // For C fields the decimals byte holds the high byte of the length, so a length byte of
        // 0x2C with a decimals byte of 0x01 gives 300.
        if (f.type == 'C')
            f.length = static_cast<uint16_t>(f.length | d[dbf::kOffFieldDecimals] << 8),
            f.decimals = 0;
        f.offset = offset;
        offset += f.length;
        if (f.length == 0) damaged(path, "field " + f.name + " has length 0");
        h.fields.push_back(std::move(f));
    }
    if (h.fields.empty()) damaged(path, "no fields");
    // The field lengths plus the reserved byte 0 must add up exactly to the record length.
    if (offset != h.recordLength) damaged(path, "record length disagrees with the fields");
    return h;
}

uint32_t DbfHeader::recordsIn(uint64_t fileSize) const {
    // A file shorter than the header gives 0 records instead of wrapping around, and the result is
    // capped at UINT32_MAX.
    const uint64_t records = (fileSize - std::min<uint64_t>(fileSize, headerLength)) / recordLength;
    return static_cast<uint32_t>(std::min<uint64_t>(records, UINT32_MAX));
}

std::vector<uint8_t> DbfHeader::serialize() const {
    // The buffer is zero-filled, so unused name bytes and reserved header bytes are written as 0.
    std::vector<uint8_t> out(headerLength, 0);
    uint8_t* p = out.data();
    p[dbf::kOffVersion] = version;
    p[dbf::kOffUpdateYear] = static_cast<uint8_t>(updateYear - 1900);
    p[dbf::kOffUpdateYear + 1] = static_cast<uint8_t>(updateMonth);
    p[dbf::kOffUpdateYear + 2] = static_cast<uint8_t>(updateDay);
    writeLe32(p + dbf::kOffRecordCount, recordCount);
    writeLe16(p + dbf::kOffHeaderLength, headerLength);
    writeLe16(p + dbf::kOffRecordLength, recordLength);
    p[dbf::kOffFlags] = flags;
    p[dbf::kOffCodePage] = codePage;
    uint32_t at = dbf::kHeaderSize;
    for (const FieldDescriptor& f : fields) {
        uint8_t* d = p + at;
        std::copy(f.name.begin(), f.name.end(), d);
        d[dbf::kOffFieldType] = static_cast<uint8_t>(f.type);
        d[dbf::kOffFieldLength] = static_cast<uint8_t>(f.length);
        d[dbf::kOffFieldDecimals] =
            f.type == 'C' ? static_cast<uint8_t>(f.length >> 8) : f.decimals;
        at += dbf::kDescriptorSize;
    }
    // The terminator follows the last descriptor, and the byte after it stays zero, which matches
    // the +2 in forFields.
    p[at] = dbf::kTerminator;
    return out;
}

}  // namespace xbase
