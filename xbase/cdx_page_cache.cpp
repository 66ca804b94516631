/*
 * Holds page copies in 256-page chunks, allocated as slots are first needed and kept until reset.
 * slotOf_ maps a page number to its slot plus one, and each slot records its number with used and
 * changed flags. find sets used. Once capacity is reached, insert takes a slot from victim(), a
 * clock sweep, and first writes the old page back if it is changed.
 */
#include "xbase/cdx_page_cache.h"

#include <algorithm>

namespace xbase::cdx {

uint8_t* PageCache::bytes(size_t slot) {
    // Slot s lives in chunk s / 256 at page offset s % 256.
    return chunks_[slot / kChunkPages]->data() + (slot % kChunkPages) * kPageSize;
}

uint8_t* PageCache::find(uint64_t number) {
    if (number >= slotOf_.size() || slotOf_[number] == 0) return nullptr;
    const size_t slot = slotOf_[number] - 1;
    slots_[slot].used = true;
    return bytes(slot);
}

// The first slot past the hand whose page was not used since the hand last
// passed; the pages it passes over lose their mark.
size_t PageCache::victim() {
    while (true) {
        Slot& s = slots_[hand_];
        const size_t slot = hand_;
        // The hand moves past the slot before the test, so the next sweep starts after the slot
        // just taken. Each pass clears marks, so the loop ends within two rounds.
        hand_ = (hand_ + 1) % slots_.size();
        if (!s.used) return slot;
        s.used = false;
    }
}

uint8_t* PageCache::insert(uint64_t number, bool wanted) {
    size_t slot = slots_.size();
    if (slot < capacity_) {
        if (slot / kChunkPages == chunks_.size())
            chunks_.push_back(
                std::make_unique_for_overwrite<std::array<uint8_t, kChunkPages * kPageSize>>());
        // used starts as `wanted`, so a page read along with a run but never asked for is taken on
        // the hand's first pass.
        slots_.push_back({number, wanted});
    } else {
        slot = victim();
        if (slots_[slot].changed) {
            // The write-back runs before the slot is reassigned; if it throws, the old page keeps
            // its slot and mapping.
            writeBack_(slots_[slot].number, bytes(slot));
            --changed_;
        }
        slotOf_[slots_[slot].number] = 0;
        slots_[slot] = {number, wanted};
    }
    // slotOf_ grows to the highest page number seen; it is indexed directly, not hashed.
    if (number >= slotOf_.size()) slotOf_.resize(number + 1, 0);
    slotOf_[number] = static_cast<uint32_t>(slot + 1);
    return bytes(slot);
}

void PageCache::markChanged(uint64_t number) {
    Slot& s = slots_[slotOf_[number] - 1];
    // Marking a page twice counts it once.
    changed_ += s.changed ? 0 : 1;
    s.changed = true;
}

void PageCache::markWritten(uint64_t number) {
    if (number >= slotOf_.size() || slotOf_[number] == 0) return;
    Slot& s = slots_[slotOf_[number] - 1];
    changed_ -= s.changed ? 1 : 0;
    s.changed = false;
}

std::vector<uint64_t> PageCache::changedPages() const {
    std::vector<uint64_t> pages;
    pages.reserve(changed_);
    for (const Slot& s : slots_)
        if (s.changed) pages.push_back(s.number);
    std::sort(pages.begin(), pages.end());
    return pages;
}

void PageCache::clear() {
    for (const Slot& s : slots_)
        slotOf_[s.number] = 0;
    slots_.clear();
    hand_ = 0;
    changed_ = 0;
}

void PageCache::reset(size_t capacity) {
    clear();
    // Dropping the chunks releases memory; the new capacity allocates afresh as pages arrive.
    chunks_.clear();
    capacity_ = capacity;
}

}  // namespace xbase::cdx
