#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "xbase/cdx_format.h"

namespace xbase::cdx {

// Copies of index pages, found by page number, up to a fixed number of pages.
// When it is full a clock lets go of a page no search went through since the
// hand last passed it, so the pages every search uses (the upper levels of
// the trees) stay while leaves come and go. Memory is taken as pages arrive
// and kept until the cache goes. A page marked changed goes to the write-back
// before its slot is reused.
class PageCache {
  public:
    using WriteBack = std::function<void(uint64_t number, const uint8_t* bytes)>;
    explicit PageCache(size_t capacity, WriteBack writeBack = {})
        : capacity_(capacity), writeBack_(std::move(writeBack)) {}

    // The copy of page `number`, or null. The pointer holds until the next
    // insert() or clear().
    uint8_t* find(uint64_t number);
    bool contains(uint64_t number) const { return number < slotOf_.size() && slotOf_[number] != 0; }
    // Room for page `number`, which the caller fills. REQUIRES: not cached.
    // A page nobody asked for yet (`wanted` false) is the first to go. When
    // the write-back of a changed page that must go throws, nothing changed.
    uint8_t* insert(uint64_t number, bool wanted = true);
    // REQUIRES: the page is cached.
    void markChanged(uint64_t number);
    // The page as cached is the page as written, if it is cached at all.
    void markWritten(uint64_t number);
    size_t changedCount() const { return changed_; }
    // The numbers of the changed pages, ascending.
    std::vector<uint64_t> changedPages() const;
    // Lets go of every page, changed ones included.
    void clear();
    // Empties the cache and bounds it anew. REQUIRES: capacity > 0.
    void reset(size_t capacity);
    size_t size() const { return slots_.size(); }
    size_t capacity() const { return capacity_; }

  private:
    static constexpr size_t kChunkPages = 256;
    struct Slot {
        uint64_t number;
        bool used;
        bool changed = false;
    };
    uint8_t* bytes(size_t slot);
    size_t victim();

    size_t capacity_;
    WriteBack writeBack_;
    size_t changed_ = 0;
    std::vector<uint32_t> slotOf_;  // by page number: slot + 1, 0 when not cached
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<std::array<uint8_t, kChunkPages * kPageSize>>> chunks_;
    size_t hand_ = 0;
};

}  // namespace xbase::cdx
