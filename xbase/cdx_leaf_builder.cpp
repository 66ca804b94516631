/*
 * Fills one leaf page at a time from ascending entries: add stores each key minus the prefix it
 * shares with the previous key and its trailing fill, growing down from the page end, and keeps
 * record number, shared and trailing counts. finish packs those counts into the entry table, whose
 * width follows the largest record number, and writes the header. A caller calls begin, then add
 * until it returns false, then finish.
 */
#include "xbase/cdx_leaf_builder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace xbase::cdx {
namespace {

// Reads in native order; trailing only tests equality and shared adjusts for the order.
uint64_t load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// trailingFill() eight bytes at a time: a rebuild measures every key.
size_t trailing(const uint8_t* key, uint16_t keyLength, uint8_t fill) {
    // The fill repeated in every byte, e.g. a space gives 0x2020202020202020.
    const uint64_t pattern = fill * 0x0101010101010101ull;
    size_t n = 0;
    while (n + 8 <= keyLength && load64(key + keyLength - n - 8) == pattern)
        n += 8;
    while (n < keyLength && key[keyLength - 1 - n] == fill)
        ++n;
    return n;
}

// sharedPrefix() eight bytes at a time.
size_t shared(const uint8_t* a, const uint8_t* b, size_t limit) {
    size_t n = 0;
    while (n + 8 <= limit) {
        const uint64_t diff = load64(a + n) ^ load64(b + n);
        if (diff != 0) {
            // The first differing byte in memory: e.g. a little-endian diff of 0xFF0000 has 16
            // trailing zeros, byte 2.
            const int zeros = std::endian::native == std::endian::little ? std::countr_zero(diff)
                                                                         : std::countl_zero(diff);
            return n + static_cast<size_t>(zeros / 8);
        }
        n += 8;
    }
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

}  // namespace

LeafBuilder::LeafBuilder(KeyFormat format) : format_(format), bits_(countBits(format.keyLength)) {
    entries_.reserve(leaf::kSpace);
}

void LeafBuilder::begin(uint8_t* page) {
    page_ = page;
    std::memset(page_, 0, kPageSize);
    entries_.clear();
    last_ = nullptr;
    keyBytes_ = 0;
    maxRecno_ = 0;
    entryBytes_ = entryBytes(0, bits_);
}

bool LeafBuilder::add(const uint8_t* key, uint32_t recno) {
    const uint16_t klen = format_.keyLength;
    const size_t trail = trailing(key, klen, format_.fill);
    // Each leaf starts with a full key; the shared prefix stops before the trailing fill.
    const size_t dup = entries_.empty() ? 0 : shared(last_, key, klen - trail);
    const size_t stored = klen - dup - trail;
    // A larger record number can widen every entry, so the check charges all of them at the new
    // width.
    const uint8_t bytes = recno > maxRecno_ ? entryBytes(recno, bits_) : entryBytes_;
    if (!entries_.empty() && keyBytes_ + stored + (entries_.size() + 1) * bytes > leaf::kSpace)
        return false;
    keyBytes_ += stored;
    // Key bytes grow down from the page end.
    std::memcpy(page_ + kPageSize - keyBytes_, key + dup, stored);
    entries_.push_back({recno, static_cast<uint16_t>(dup), static_cast<uint16_t>(trail)});
    last_ = key;
    maxRecno_ = std::max(maxRecno_, recno);
    entryBytes_ = bytes;
    return true;
}

void LeafBuilder::finish() {
    // The bits of an entry left after the two count fields.
    const uint32_t recordBits = recordBitsFor(entryBytes_, bits_);
    uint8_t* e = page_ + leaf::kEntries;
    for (const Entry& entry : entries_) {
        const uint64_t v = entry.recno | uint64_t(entry.dup) << recordBits |
                           uint64_t(entry.trail) << (recordBits + bits_);
        for (uint32_t b = 0; b < entryBytes_; ++b)
            *e++ = static_cast<uint8_t>(v >> (8 * b));
    }
    // No root bit and no siblings; the caller sets those once pages are placed.
    writeLe16(page_ + node::kAttributes, node::kLeafBit);
    writeLe32(page_ + node::kLeft, kNone);
    writeLe32(page_ + node::kRight, kNone);
    writeLeafHeader(page_, entries_.size(),
                    leaf::kSpace - keyBytes_ - entries_.size() * entryBytes_, entryBytes_, bits_);
}

}  // namespace xbase::cdx
