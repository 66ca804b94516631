#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "xbase/cdx_format.h"

namespace xbase::cdx {

// How the keys of one tag are laid out: what a page alone does not say.
struct KeyFormat {
    uint16_t keyLength = 0;
    uint8_t fill = ' ';
};

// One decoded page of a tag's tree. Leaves and interior nodes share the
// form; interior nodes also carry the child page of every entry.
struct Node {
    uint32_t offset = 0;
    bool leaf = true;
    bool root = false;
    uint32_t left = kNone;
    uint32_t right = kNone;
    std::vector<uint8_t> keys;  // count() keys of the tag's key length, back to back
    std::vector<uint32_t> recnos;
    std::vector<uint32_t> children;  // interior nodes only

    size_t count() const { return recnos.size(); }
    const uint8_t* key(size_t i, uint16_t keyLength) const { return keys.data() + i * keyLength; }
    void insert(size_t i, const uint8_t* key, uint16_t keyLength, uint32_t recno, uint32_t child);
    void erase(size_t i, uint16_t keyLength);
    // Moves the entries from i on to the end of `to`.
    void moveTail(size_t i, Node& to, uint16_t keyLength);
};

// Compares (key, recno) pairs: raw key bytes first, then the record number.
int compareEntry(const uint8_t* a, uint32_t recA, const uint8_t* b, uint32_t recB,
                 uint16_t keyLength);

// Decodes a page read at `offset`. Every count, width and length is checked
// against the page, and keys must ascend strictly; a contradiction throws
// Damaged naming `fileName` and the offset.
Node decodeNode(std::span<const uint8_t> page, uint32_t offset, KeyFormat format,
                const std::string& fileName);

// REQUIRES: the node fits (leafFits / count within interiorCapacity).
void encodeNode(const Node& node, KeyFormat format, std::span<uint8_t> page);

// The sizes a compact leaf needs for a run of entries: each key costs the
// bytes that are neither shared with the previous key nor trailing fill.
class LeafSizer {
  public:
    LeafSizer(const Node& node, KeyFormat format);
    // Bytes taken by entries [begin, end) packed into one leaf.
    size_t bytes(size_t begin, size_t end) const;
    bool fits(size_t begin, size_t end) const { return bytes(begin, end) <= leaf::kSpace; }
    // Where to cut an overflowing leaf so that both halves fit and hold
    // about as many bytes; `n` when no cut works.
    size_t splitPoint() const;

  private:
    uint32_t maxRecno(size_t begin, size_t end) const;

    std::vector<uint16_t> full_;    // stored bytes of a key that starts a page
    std::vector<uint32_t> packed_;  // prefix sums of stored bytes after the previous key
    // The greatest record number before each entry and from it on, so that
    // measuring both halves of every cut stays linear.
    std::vector<uint32_t> headMax_, tailMax_;
    const Node& node_;
    uint8_t bits_;
};

// The mask of the low `bits` bits of an entry, up to all 64.
inline uint64_t lowMask(uint32_t bits) {
    return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
}
// Writes a leaf's key count, free-byte count and the widths and masks of its
// entries of `bytes` bytes, whose counts take `bits` bits each.
void writeLeafHeader(uint8_t* page, size_t count, size_t freeBytes, uint8_t bytes, uint8_t bits);
// Record-number bits of a leaf entry of `bytes` bytes whose counts take `bits` each.
uint32_t recordBitsFor(uint8_t bytes, uint8_t bits);
// Bytes per leaf entry needed for record numbers up to maxRecno.
uint8_t entryBytes(uint32_t maxRecno, uint8_t countBitsValue);
// Trailing fill bytes of a key and bytes it shares with the previous one, as writers count them.
size_t trailingFill(const uint8_t* key, uint16_t keyLength, uint8_t fill);
size_t sharedPrefix(const uint8_t* a, const uint8_t* b, size_t limit);

}  // namespace xbase::cdx
