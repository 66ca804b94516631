#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "xbase/cdx_format.h"

namespace xbase::cdx {

// Copies of index pages, found by page number, up to a fixed number of pages.
// When it is full a clock lets go of a page no search went through since the
// hand last passed it, so the pages every search uses (the upper levels of
// the trees) stay while leaves come and go. Memory is taken as pages arrive
// and kept until the cache goes.
class PageCache {
  public:
    explicit PageCache(size_t capacity) : capacity_(capacity) {}

    // The copy of page `number`, or null. The pointer holds until the next
    // insert() or clear().
    uint8_t* find(uint64_t number);
    bool contains(uint64_t number) const { return number < slotOf_.size() && slotOf_[number] != 0; }
    // Room for page `number`, which the caller fills. REQUIRES: not cached.
    // A page nobody asked for yet (`wanted` false) is the first to go.
    uint8_t* insert(uint64_t number, bool wanted = true);
    void clear();
    // Empties the cache and bounds it anew. REQUIRES: capacity > 0.
    void reset(size_t capacity);
    size_t size() const { return slots_.size(); }

  private:
    static constexpr size_t kChunkPages = 256;
    struct Slot {
        uint64_t number;
        bool used;
    };
    uint8_t* bytes(size_t slot);
    size_t victim();

    size_t capacity_;
    std::vector<uint32_t> slotOf_;  // by page number: slot + 1, 0 when not cached
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<std::array<uint8_t, kChunkPages * kPageSize>>> chunks_;
    size_t hand_ = 0;
};

}  // namespace xbase::cdx
