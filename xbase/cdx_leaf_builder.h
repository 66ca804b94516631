#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "xbase/cdx_node.h"

namespace xbase::cdx {

// Packs entries given in ascending order into compact leaves, each as full as
// it goes, the way a rebuild writes them. Key bytes go into the page as the
// entries come; the entry table, whose width follows the largest record
// number of the leaf, is written when the leaf is finished. A finished page
// holds the bytes encodeNode writes for the same entries, with no siblings
// and no root bit (the caller sets those once the pages are placed).
class LeafBuilder {
  public:
    explicit LeafBuilder(KeyFormat format);

    // Starts an empty leaf in page, which must hold kPageSize bytes and stay
    // in place until finish().
    void begin(uint8_t* page);
    // Adds an entry to the leaf; false, the leaf unchanged, when it does not
    // fit. An empty leaf takes any entry. REQUIRES: key holds the key length
    // and stays in place until finish(); entries ascend.
    bool add(const uint8_t* key, uint32_t recno);
    // Writes the entry table and the page header.
    void finish();

    size_t count() const { return entries_.size(); }
    // The last entry added. REQUIRES: count() > 0.
    const uint8_t* lastKey() const { return last_; }
    uint32_t lastRecno() const { return entries_.back().recno; }

  private:
    struct Entry {
        uint32_t recno;
        uint16_t dup;
        uint16_t trail;
    };

    KeyFormat format_;
    uint8_t bits_;
    uint8_t* page_ = nullptr;
    std::vector<Entry> entries_;
    const uint8_t* last_ = nullptr;
    size_t keyBytes_ = 0;  // stored key bytes so far
    uint32_t maxRecno_ = 0;
    uint8_t entryBytes_ = 0;  // for maxRecno_
};

}  // namespace xbase::cdx
