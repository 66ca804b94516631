/*
 * Moves a cursor through one CDX tag and keeps its place across changes to the tag. Each absolute
 * move (first, last, the bound searches and find) records the tag's generation from refresh(). It
 * then lands on a CdxHit whose key the search wrote into found_. At that point the cursor knows
 * only the leaf page and index, and it decodes the leaf the first time next or prev needs it. next
 * and prev check the generation first; if it has moved, they search again from the saved (key,
 * recno) before stepping.
 */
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

// Landing on no leaf, or past a leaf's last entry, makes the cursor stand nowhere. Otherwise the
// key is copied out of the leaf into key_, which current() then points at.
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
    leafPage_ = pos.leaf->offset;
    leaf_ = std::move(pos.leaf);
    index_ = pos.index;
    valid_ = true;
    return current();
}

// The swap takes the found key without copying it; found_ receives the old bytes, which the next
// search overwrites. leaf_ is dropped because a hit names only a page and an index.
std::optional<CdxPosition> CdxCursor::land(const CdxHit& hit) {
    leaf_.reset();
    valid_ = bool(hit);
    if (!valid_) return std::nullopt;
    key_.swap(found_);
    recno_ = hit.recno;
    leafPage_ = hit.leaf;
    index_ = hit.index;
    return current();
}

// A search read the leaf in place; a step decodes it. The tag has not changed
// since (the caller checked the generation), so the entry is where the search
// saw it, unless the page says otherwise, and then the decoded tree decides.
CdxLeafPosition CdxCursor::here() {
    if (!leaf_) {
        leaf_ = tag_.node(leafPage_);
        // If the decoded page no longer holds the saved entry at that index, seek the first entry
        // at or after the saved (key, recno).
        if (!standsOnSaved({leaf_, index_})) {
            CdxLeafPosition pos = tag_.seek({Kind::AtLeastEntry, key_, recno_});
            leaf_ = std::move(pos.leaf);
            index_ = pos.index;
        }
    }
    return {leaf_, index_};
}

// At index 0 the entry before is the last one of the left sibling. With no left sibling, the
// cursor has stepped past the start.
std::optional<CdxPosition> CdxCursor::stepBack(CdxLeafPosition pos) {
    if (pos.index > 0) return land({std::move(pos.leaf), pos.index - 1});
    auto left = tag_.leftOf(*pos.leaf);
    if (!left) return land(CdxLeafPosition{});
    const size_t last = left->count() - 1;
    return land({std::move(left), last});
}

bool CdxCursor::standsOnSaved(const CdxLeafPosition& pos) const {
    const uint16_t klen = tag_.format().keyLength;
    return pos.index < pos.leaf->count() && pos.leaf->recnos[pos.index] == recno_ &&
           std::memcmp(pos.leaf->key(pos.index, klen), key_.data(), klen) == 0;
}

std::optional<CdxPosition> CdxCursor::first() {
    generation_ = tag_.refresh();
    return land(tag_.find({Kind::First, {}, 0}, found_));
}

std::optional<CdxPosition> CdxCursor::last() {
    generation_ = tag_.refresh();
    return land(tag_.findBefore({Kind::End, {}, 0}, found_));
}

// After a change to the tag the cursor finds its place again from the entry
// it stood on: when that entry is gone, the first one past it is the next.
std::optional<CdxPosition> CdxCursor::next() {
    if (!valid_) return std::nullopt;
    const uint64_t generation = tag_.refresh();
    if (generation != generation_) {
        const CdxHit hit = tag_.find({Kind::AtLeastEntry, key_, recno_}, found_);
        generation_ = generation;
        // When the saved entry is gone, the search already stands on the first entry past it,
        // which is the next one, so it lands there without stepping. Otherwise it lands on the
        // same entry again and steps forward below.
        if (!hit || hit.recno != recno_ || found_ != key_) return land(hit);
        land(hit);
    }
    CdxLeafPosition pos = here();
    if (pos.index + 1 < pos.leaf->count()) return land({std::move(pos.leaf), pos.index + 1});
    return land({tag_.rightOf(*pos.leaf), 0});
}

std::optional<CdxPosition> CdxCursor::prev() {
    if (!valid_) return std::nullopt;
    const uint64_t generation = tag_.refresh();
    if (generation != generation_) {
        // The entry before the first one at or after the saved (key, recno) is the previous entry,
        // whether or not the saved one still exists.
        const CdxHit hit = tag_.findBefore({Kind::AtLeastEntry, key_, recno_}, found_);
        generation_ = generation;
        return land(hit);
    }
    return stepBack(here());
}

std::optional<CdxPosition> CdxCursor::lowerBound(std::span<const uint8_t> prefix) {
    generation_ = tag_.refresh();
    return land(tag_.find({Kind::AtLeastPrefix, prefix, 0}, found_));
}

std::optional<CdxPosition> CdxCursor::upperBound(std::span<const uint8_t> prefix) {
    generation_ = tag_.refresh();
    return land(tag_.find({Kind::AfterPrefix, prefix, 0}, found_));
}

std::optional<CdxPosition> CdxCursor::lastAtMost(std::span<const uint8_t> prefix) {
    generation_ = tag_.refresh();
    return land(tag_.findBefore({Kind::AfterPrefix, prefix, 0}, found_));
}

std::optional<CdxPosition> CdxCursor::find(std::span<const uint8_t> key, uint32_t recno) {
    generation_ = tag_.refresh();
    // A key of the wrong length cannot match any entry, so the cursor is left standing nowhere.
    if (key.size() != tag_.format().keyLength) return land(CdxHit{});
    const CdxHit hit = tag_.find({Kind::AtLeastEntry, key, recno}, found_);
    // The search returns the first entry at or after (key, recno); only a match on both the recno
    // and every key byte counts as found.
    if (!hit || hit.recno != recno || !std::equal(key.begin(), key.end(), found_.begin()))
        return land(CdxHit{});
    return land(hit);
}

}  // namespace xbase
