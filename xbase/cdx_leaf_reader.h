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
// ascending strictly included. Keeps the entry read last and the one before.
class LeafReader {
  public:
    // REQUIRES: `page` holds kPageSize bytes of a page whose header says leaf,
    // and stays put while the reader is used.
    LeafReader(const uint8_t* page, uint32_t offset, KeyFormat format, const std::string& fileName);

    size_t count() const { return count_; }
    // Reads the next entry; false once every entry was read.
    bool next();
    // Reads every entry left; false when the leaf holds none.
    bool readToEnd();
    // The entry read last: entry index() - 1, so index() entries were read.
    size_t index() const { return read_; }
    const uint8_t* key() const { return keys_[read_ % 2].data(); }
    uint32_t recno() const { return recno_[read_ % 2]; }
    // The entry before it. REQUIRES: index() >= 2.
    const uint8_t* previousKey() const { return keys_[(read_ + 1) % 2].data(); }
    uint32_t previousRecno() const { return recno_[(read_ + 1) % 2]; }

  private:
    [[noreturn]] void damaged(const std::string& what) const;

    const uint8_t* page_;
    uint32_t offset_;
    KeyFormat format_;
    const std::string& fileName_;
    size_t count_;
    uint32_t recordBits_, dupBits_, trailBits_, entryBytes_;
    size_t read_ = 0;
    size_t keyEnd_ = kPageSize;  // where the stored bytes of the last key read begin
    std::array<std::array<uint8_t, kMaxKeyLength>, 2> keys_{};
    std::array<uint32_t, 2> recno_{};
};

}  // namespace xbase::cdx
