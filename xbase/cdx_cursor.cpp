#include "xbase/cdx_cursor.h"

#include <cstring>

namespace xbase {

using Kind = CdxTarget::Kind;

std::optional<CdxPosition> CdxCursor::current() const {
    if (!valid_) return std::nullopt;
    return CdxPosition{key_, recno_};
}

bool CdxCursor::standsOnUnchanged(uint32_t recno) {
    return valid_ && recno_ == recno && tag_.refresh() == generation_;
}

std::optional<CdxPosition> CdxCursor::land(CdxLeafPosition pos) {
    if (!pos.leaf || pos.index >= pos.leaf->count()) {
        valid_ = false;
        leaf_.reset();
        return std::nullopt;
    }
    const uint16_t klen = tag_.format().keyLength;
    const uint8_t* key = pos.leaf->key(pos.index, klen);
    key_.assign(key, key + klen);
    recno_ = pos.leaf->recnos[pos.index];
    leaf_ = std::move(pos.leaf);
    index_ = pos.index;
    valid_ = true;
    return current();
}

std::optional<CdxPosition> CdxCursor::stepBack(CdxLeafPosition pos) {
    if (pos.index > 0) return land({std::move(pos.leaf), pos.index - 1});
    auto left = tag_.leftOf(*pos.leaf);
    if (!left) return land({});
    const size_t last = left->count() - 1;
    return land({std::move(left), last});
}

bool CdxCursor::standsOnSaved(const CdxLeafPosition& pos) const {
    const uint16_t klen = tag_.format().keyLength;
    return pos.index < pos.leaf->count() && pos.leaf->recnos[pos.index] == recno_ &&
           std::memcmp(pos.leaf->key(pos.index, klen), key_.data(), klen) == 0;
}

// The first entry at or after the one the cursor last stood on.
CdxLeafPosition CdxCursor::reseek() {
    return tag_.seek({Kind::AtLeastEntry, key_, recno_});
}

std::optional<CdxPosition> CdxCursor::first() {
    generation_ = tag_.refresh();
    return land(tag_.seek({Kind::First, {}, 0}));
}

std::optional<CdxPosition> CdxCursor::last() {
    generation_ = tag_.refresh();
    return stepBack(tag_.seek({Kind::End, {}, 0}));
}

std::optional<CdxPosition> CdxCursor::next() {
    if (!valid_) return std::nullopt;
    const uint64_t generation = tag_.refresh();
    CdxLeafPosition pos{leaf_, index_};
    if (generation != generation_) {
        generation_ = generation;
        pos = reseek();
        if (!standsOnSaved(pos)) return land(std::move(pos));
    }
    if (pos.index + 1 < pos.leaf->count()) return land({std::move(pos.leaf), pos.index + 1});
    return land({tag_.rightOf(*pos.leaf), 0});
}

std::optional<CdxPosition> CdxCursor::prev() {
    if (!valid_) return std::nullopt;
    const uint64_t generation = tag_.refresh();
    CdxLeafPosition pos{leaf_, index_};
    if (generation != generation_) {
        generation_ = generation;
        pos = reseek();
    }
    return stepBack(std::move(pos));
}

std::optional<CdxPosition> CdxCursor::lowerBound(std::span<const uint8_t> prefix) {
    generation_ = tag_.refresh();
    return land(tag_.seek({Kind::AtLeastPrefix, prefix, 0}));
}

std::optional<CdxPosition> CdxCursor::upperBound(std::span<const uint8_t> prefix) {
    generation_ = tag_.refresh();
    return land(tag_.seek({Kind::AfterPrefix, prefix, 0}));
}

std::optional<CdxPosition> CdxCursor::find(std::span<const uint8_t> key, uint32_t recno) {
    generation_ = tag_.refresh();
    const uint16_t klen = tag_.format().keyLength;
    if (key.size() != klen) return land({});
    CdxLeafPosition pos = tag_.seek({Kind::AtLeastEntry, key, recno});
    if (pos.index >= pos.leaf->count() || pos.leaf->recnos[pos.index] != recno ||
        std::memcmp(pos.leaf->key(pos.index, klen), key.data(), klen) != 0)
        return land({});
    return land(std::move(pos));
}

}  // namespace xbase
