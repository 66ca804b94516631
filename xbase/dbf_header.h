#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xbase {

// One column of a table as its descriptor in the file states it.
struct FieldDescriptor {
    std::string name;     // upper case as stored
    char type = 'C';      // C N D L M, read also F I B T Y
    uint32_t offset = 0;  // within the record, after the deletion flag byte
    uint16_t length = 0;
    uint8_t decimals = 0;
};

// A field as a creator asks for it.
struct FieldSpec {
    std::string name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
};

// The header of a DBF file and its field descriptors.
struct DbfHeader {
    uint8_t version = 0;
    int updateYear = 0, updateMonth = 0, updateDay = 0;
    uint32_t recordCount = 0;
    uint16_t headerLength = 0;
    uint16_t recordLength = 0;
    uint8_t flags = 0;
    uint8_t codePage = 0;
    std::vector<FieldDescriptor> fields;

    bool hasMemo() const;
    // Sets the date of last update to today.
    void stampToday();

    // Builds the header of a new empty table; throws Error(Type) for a field
    // list a DBF cannot hold (bad name, type, length or decimals).
    static DbfHeader forFields(const std::vector<FieldSpec>& specs);

    // Decodes header bytes read from the start of a file of fileSize bytes;
    // throws Error(Damaged) naming what contradicts the rest, a count of more
    // records than the file holds included.
    static DbfHeader parse(const std::vector<uint8_t>& bytes, uint64_t fileSize,
                           const std::string& path);
    // As parse, but a count of more records than the file holds stands, for
    // a caller that compares it with recordsIn.
    static DbfHeader parseAllowingShortFile(const std::vector<uint8_t>& bytes,
                                            const std::string& path);

    // The whole records that a file of fileSize bytes holds after the header;
    // a trailing part of one is none.
    uint32_t recordsIn(uint64_t fileSize) const;

    // The bytes of the header, descriptors and terminator.
    std::vector<uint8_t> serialize() const;

    uint64_t recordOffset(uint32_t recno) const {
        return headerLength + static_cast<uint64_t>(recno - 1) * recordLength;
    }
};

}  // namespace xbase
