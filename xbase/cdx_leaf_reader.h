#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "xbase/cdx_node.h"

namespace xbase::cdx {

// Reads the entries of a leaf page front to back straight from its bytes,
// without decoding the page into a Node: a search stops at the entry it
// wants. Each entry is checked against the page as decodeNode checks it
// (a contradiction throws Damaged naming the file and the page), keys
// ascending strictly included.
class LeafReader {
  public:
    // REQUIRES: `page` holds kPageSize bytes of a page whose header says leaf,
    // and stays put while the reader is used.
    LeafReader(const uint8_t* page, uint32_t offset, KeyFormat format, const std::string& fileName);

    size_t count() const { return count_; }
    // Reads the next entry; false once every entry was read.
    bool next();
    // Reads entries until `entries` of them were read (or all were).
    void readUpTo(size_t entries);
    // Reads every entry left; false when the leaf holds none.
    bool readToEnd();
    // The entry read last: entry index() - 1, so index() entries were read.
    size_t index() const { return read_; }
    const uint8_t* key() const { return key_.data(); }
    uint32_t recno() const { return recno_; }
    // How many leading bytes the entry read last took from the key before it.
    size_t shared() const { return dup_; }

  private:
    [[noreturn]] void damaged(const std::string& what) const;
    void checkOrder(const uint8_t* stored, size_t storedLength, size_t dup, uint32_t recno) const;
    uint64_t entryBits(size_t i) const;

    const uint8_t* page_;
    uint32_t offset_;
    KeyFormat format_;
    const std::string& fileName_;
    size_t count_;
    uint32_t recordBits_, dupBits_, trailBits_, entryBytes_;
    uint64_t recordMask_ = 0, dupMask_ = 0, trailMask_ = 0;
    size_t entriesEnd_ = 0;
    size_t read_ = 0;
    size_t keyEnd_ = kPageSize;  // where the stored bytes of the last key read begin
    std::array<uint8_t, kMaxKeyLength> key_{};
    uint32_t recno_ = 0;
    size_t dup_ = 0;
};

}  // namespace xbase::cdx
