#include "xbase/cdx_key_batch.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

#include "xbase/byte_order.h"
#include "xbase/error.h"

namespace xbase {
namespace {

constexpr size_t kWindow = 16;
// Below this a range is not worth a thread of its own.
constexpr size_t kMinSplit = size_t{1} << 16;

// Eight key bytes from `from` as a big-endian number, zeros past the end.
uint64_t keyHead(const uint8_t* key, size_t from, uint16_t keyLength) {
    if (from + 8 <= keyLength)
        return uint64_t{readBe32(key + from)} << 32 | readBe32(key + from + 4);
    uint8_t bytes[8] = {};
    if (from < keyLength) std::memcpy(bytes, key + from, std::min<size_t>(8, keyLength - from));
    return uint64_t{readBe32(bytes)} << 32 | readBe32(bytes + 4);
}

}  // namespace

void CdxKeyBatch::reserve(size_t count) {
    keys_.reserve(count * keyLength_);
    recnos_.reserve(count);
}

void CdxKeyBatch::resize(size_t count) {
    keys_.resize(count * keyLength_);
    recnos_.resize(count);
}

void CdxKeyBatch::keepRuns(const std::vector<std::pair<size_t, size_t>>& runs) {
    size_t kept = 0;
    for (const auto& [first, count] : runs) {
        if (count == 0 || first == kept) {
            kept += count;
            continue;
        }
        std::memmove(slot(kept), slot(first), count * keyLength_);
        std::memmove(recnos_.data() + kept, recnos_.data() + first, count * sizeof(uint32_t));
        kept += count;
    }
    resize(kept);
}

void CdxKeyBatch::add(std::span<const uint8_t> key, uint32_t recno) {
    if (key.size() != keyLength_ || sorted_)
        throw Error(ErrorCode::Type, "index key",
                    "a key of " + std::to_string(key.size()) + " bytes for a tag of " +
                        std::to_string(keyLength_));
    keys_.insert(keys_.end(), key.begin(), key.end());
    recnos_.push_back(recno);
}

void CdxKeyBatch::loadWindow(Item* begin, Item* end, size_t offset) const {
    for (Item* it = begin; it != end; ++it) {
        const uint8_t* key = keys_.data() + size_t(it->index) * keyLength_;
        it->hi = keyHead(key, offset, keyLength_);
        it->lo = keyHead(key, offset + 8, keyLength_);
    }
}

// Sorts a range whose items hold the key window at `offset`: by that window,
// and by the record number when it is the key's last; runs that tie on it
// are then sorted by the next window.
void CdxKeyBatch::sortWindows(Item* begin, Item* end, size_t offset) const {
    const bool last = offset + kWindow >= keyLength_;
    std::sort(begin, end, [last](const Item& a, const Item& b) {
        if (a.hi != b.hi) return a.hi < b.hi;
        if (a.lo != b.lo) return a.lo < b.lo;
        return last && a.recno < b.recno;
    });
    if (last) return;
    for (Item* run = begin; run != end;) {
        Item* next = run + 1;
        while (next != end && next->hi == run->hi && next->lo == run->lo)
            ++next;
        if (next - run > 1) {
            loadWindow(run, next, offset + kWindow);
            sortWindows(run, next, offset + kWindow);
        }
        run = next;
    }
}

// Splits the range at its median entry (whole key and record number), sorts
// the halves on separate threads, and so on down to one range per thread.
// REQUIRES: the items hold the first window.
void CdxKeyBatch::sortSplit(Item* begin, Item* end, unsigned threads) const {
    if (threads < 2 || size_t(end - begin) < kMinSplit) {
        sortWindows(begin, end, 0);
        return;
    }
    const size_t rest = keyLength_ > kWindow ? keyLength_ - kWindow : 0;
    Item* middle = begin + (end - begin) / 2;
    std::nth_element(begin, middle, end, [&](const Item& a, const Item& b) {
        if (a.hi != b.hi) return a.hi < b.hi;
        if (a.lo != b.lo) return a.lo < b.lo;
        if (rest > 0) {
            const int c = std::memcmp(keys_.data() + size_t(a.index) * keyLength_ + kWindow,
                                      keys_.data() + size_t(b.index) * keyLength_ + kWindow, rest);
            if (c != 0) return c < 0;
        }
        return a.recno < b.recno;
    });
    std::exception_ptr failure;
    auto sortLeft = [&] {
        try {
            sortSplit(begin, middle, threads / 2);
        } catch (...) {
            failure = std::current_exception();
        }
    };
    std::thread left;
    try {
        left = std::thread(sortLeft);
    } catch (...) {
        sortLeft();  // no thread to be had: the halves one after the other
    }
    try {
        sortSplit(middle, end, threads - threads / 2);
    } catch (...) {
        if (left.joinable()) left.join();
        throw;
    }
    if (left.joinable()) left.join();
    if (failure) std::rethrow_exception(failure);
}

void CdxKeyBatch::sort(unsigned threads) {
    if (sorted_) return;
    order_.reserve(recnos_.size());
    for (size_t i = 0; i < recnos_.size(); ++i) {
        const uint8_t* key = keys_.data() + i * keyLength_;
        order_.push_back(
            {keyHead(key, 0, keyLength_), keyHead(key, 8, keyLength_), recnos_[i], uint32_t(i)});
    }
    recnos_ = {};
    sortSplit(order_.data(), order_.data() + order_.size(), threads);
    sorted_ = true;
}

}  // namespace xbase
