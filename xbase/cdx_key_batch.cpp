#include "xbase/cdx_key_batch.h"

#include <algorithm>
#include <cstring>

#include "xbase/error.h"

namespace xbase {
namespace {

// The first sixteen key bytes as two numbers, so most comparisons need no memcmp.
struct SortItem {
    uint64_t head;
    uint64_t head2;
    uint32_t index;
};

constexpr size_t kHeadBytes = 16;

uint64_t keyHead(const uint8_t* key, size_t from, uint16_t keyLength) {
    uint64_t head = 0;
    for (size_t i = from; i < from + 8; ++i)
        head = head << 8 | (i < keyLength ? key[i] : 0);
    return head;
}

}  // namespace

void CdxKeyBatch::reserve(size_t count) {
    keys_.reserve(count * keyLength_);
    recnos_.reserve(count);
}

void CdxKeyBatch::add(std::span<const uint8_t> key, uint32_t recno) {
    if (key.size() != keyLength_)
        throw Error(ErrorCode::Type, "index key",
                    "a key of " + std::to_string(key.size()) + " bytes for a tag of " +
                        std::to_string(keyLength_));
    keys_.insert(keys_.end(), key.begin(), key.end());
    recnos_.push_back(recno);
}

void CdxKeyBatch::sort() {
    std::vector<SortItem> items(recnos_.size());
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = {keyHead(keys_.data() + i * keyLength_, 0, keyLength_),
                    keyHead(keys_.data() + i * keyLength_, 8, keyLength_), uint32_t(i)};
    const size_t rest = keyLength_ > kHeadBytes ? keyLength_ - kHeadBytes : 0;
    std::sort(items.begin(), items.end(), [&](const SortItem& a, const SortItem& b) {
        if (a.head != b.head) return a.head < b.head;
        if (a.head2 != b.head2) return a.head2 < b.head2;
        if (rest > 0) {
            const int c =
                std::memcmp(keys_.data() + size_t(a.index) * keyLength_ + kHeadBytes,
                            keys_.data() + size_t(b.index) * keyLength_ + kHeadBytes, rest);
            if (c != 0) return c < 0;
        }
        return recnos_[a.index] < recnos_[b.index];
    });
    order_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order_[i] = items[i].index;
}

}  // namespace xbase
