#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace xbase {

// An allocator whose containers leave new elements of plain types
// uninitialised, for buffers that are written before they are read: a
// batch's slots are many megabytes, filled in place by several threads.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// The keys of a whole tag gathered for a rebuild, kept flat so that millions
// of them sort quickly.
class CdxKeyBatch {
  public:
    explicit CdxKeyBatch(uint16_t keyLength) : keyLength_(keyLength) {}

    uint16_t keyLength() const { return keyLength_; }
    size_t size() const { return sorted_ ? order_.size() : recnos_.size(); }
    void reserve(size_t count);
    // REQUIRES: key.size() == keyLength() and the batch not sorted yet.
    void add(std::span<const uint8_t> key, uint32_t recno);
    // Room for `count` entries that threads fill in place, each thread a
    // stretch of slots of its own: slot(i) takes the key, setRecno(i) its
    // record. REQUIRES: the batch not sorted yet.
    void resize(size_t count);
    uint8_t* slot(size_t i) { return keys_.data() + i * keyLength_; }
    void setRecno(size_t i, uint32_t recno) { recnos_[i] = recno; }
    // Keeps the entries of the runs (first slot, count), ascending and
    // apart, moved together in their order; drops the others.
    void keepRuns(const std::vector<std::pair<size_t, size_t>>& runs);
    // Orders the entries by (key bytes, recno), splitting the work over up to
    // `threads` threads; key(i) and recno(i) then follow that order. A second
    // call does nothing.
    void sort(unsigned threads = 1);
    bool sorted() const { return sorted_; }
    const uint8_t* key(size_t i) const {
        return keys_.data() + size_t(order_[i].index) * keyLength_;
    }
    uint32_t recno(size_t i) const { return order_[i].recno; }

  private:
    // An entry as the sort moves it: sixteen key bytes from some offset as
    // two numbers, so that most comparisons need no memcmp and no look at
    // the keys themselves.
    struct Item {
        uint64_t hi;
        uint64_t lo;
        uint32_t recno;
        uint32_t index;  // of the key in keys_
    };

    void loadWindow(Item* begin, Item* end, size_t offset) const;
    void sortWindows(Item* begin, Item* end, size_t offset) const;
    void sortSplit(Item* begin, Item* end, unsigned threads) const;

    uint16_t keyLength_;
    bool sorted_ = false;
    std::vector<uint8_t, UninitialisedAllocator<uint8_t>> keys_;
    std::vector<uint32_t, UninitialisedAllocator<uint32_t>> recnos_;  // until sorted
    std::vector<Item> order_;                                         // once sorted
};

}  // namespace xbase
