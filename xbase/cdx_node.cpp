/*
 * Converts index pages to and from Node and measures how many bytes compact leaves take. Interior
 * pages hold fixed-width entries: the key, then a big-endian record number and child offset.
 * Leaves hold little-endian bit-packed entries at the front and key bytes packed from the back.
 * Only the part of each key not shared with its predecessor and not trailing fill is stored.
 * decodeNode checks every count, width and offset before trusting it and finally checks ordering.
 * encodeNode zeroes the page, so its output depends on the node alone. LeafSizer precomputes
 * per-key costs so that splitPoint can try every cut cheaply.
 */
#include "xbase/cdx_node.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "xbase/error.h"

namespace xbase::cdx {
namespace {

[[noreturn]] void damaged(const std::string& fileName, uint32_t offset, const std::string& what) {
    throw Error(ErrorCode::Damaged, "read index page",
                fileName + ": page at offset " + std::to_string(offset) + ": " + what, fileName);
}

void checkOrder(const Node& node, KeyFormat format, const std::string& fileName) {
    for (size_t i = 1; i < node.count(); ++i) {
        // A result of zero (same key and same record number) is rejected too: entries must ascend
        // strictly.
        if (compareEntry(node.key(i - 1, format.keyLength), node.recnos[i - 1],
                         node.key(i, format.keyLength), node.recnos[i], format.keyLength) >= 0)
            damaged(fileName, node.offset, "keys out of order at entry " + std::to_string(i));
    }
}

void decodeInterior(std::span<const uint8_t> page, Node& node, KeyFormat format, size_t count,
                    const std::string& fileName) {
    // An interior node always has at least one entry; an empty one is damage, not an empty tree.
    if (count == 0 || count > interiorCapacity(format.keyLength))
        damaged(fileName, node.offset, "interior key count " + std::to_string(count));
    node.keys.resize(count * format.keyLength);
    node.recnos.resize(count);
    node.children.resize(count);
    const uint8_t* p = page.data() + node::kInteriorEntries;
    // Each entry takes keyLength + 8 bytes; with keyLength 10, entry i starts 18 * i bytes after
    // kInteriorEntries.
    for (size_t i = 0; i < count; ++i, p += format.keyLength + 8) {
        std::memcpy(node.keys.data() + i * format.keyLength, p, format.keyLength);
        node.recnos[i] = readBe32(p + format.keyLength);
        node.children[i] = readBe32(p + format.keyLength + 4);
    }
}

struct LeafWidths {
    uint32_t recordBits, dupBits, trailBits, bytes;
};

LeafWidths leafWidths(std::span<const uint8_t> page, const Node& node, size_t count,
                      const std::string& fileName) {
    const LeafWidths w{page[leaf::kRecordBits], page[leaf::kDupBits], page[leaf::kTrailBits],
                       page[leaf::kEntryBytes]};
    // The three fields must fit inside one entry: 3 bytes give 24 bits, so, for example, 16 + 4 +
    // 4 fits but 16 + 5 + 4 does not.
    if (w.bytes == 0 || w.bytes > leaf::kMaxEntryBytes || w.recordBits > leaf::kMaxRecordBits ||
        w.dupBits > 16 || w.trailBits > 16 || w.recordBits + w.dupBits + w.trailBits > 8 * w.bytes)
        damaged(fileName, node.offset, "impossible leaf bit widths");
    if (count * w.bytes > leaf::kSpace)
        damaged(fileName, node.offset, "leaf key count " + std::to_string(count));
    return w;
}

void decodeLeaf(std::span<const uint8_t> page, Node& node, KeyFormat format, size_t count,
                const std::string& fileName) {
    const LeafWidths w = leafWidths(page, node, count, fileName);
    const uint16_t klen = format.keyLength;
    node.keys.resize(count * klen);
    node.recnos.resize(count);
    const size_t entriesEnd = leaf::kEntries + count * w.bytes;
    // pos moves down from the page end as each key's stored bytes are taken.
    size_t pos = kPageSize;
    for (size_t i = 0; i < count; ++i) {
        uint64_t v = 0;
        const uint8_t* e = page.data() + leaf::kEntries + i * w.bytes;
        for (uint32_t b = 0; b < w.bytes; ++b)
            v |= uint64_t(e[b]) << (8 * b);
        node.recnos[i] = static_cast<uint32_t>(v & lowMask(w.recordBits));
        const size_t dup = (v >> w.recordBits) & lowMask(w.dupBits);
        const size_t trail = (v >> (w.recordBits + w.dupBits)) & lowMask(w.trailBits);
        // The first entry has no predecessor on this page, so it cannot share bytes.
        if (dup + trail > klen || (i == 0 && dup > 0))
            damaged(fileName, node.offset, "leaf entry " + std::to_string(i) + " out of range");
        const size_t stored = klen - dup - trail;
        // Testing before the subtraction keeps pos from wrapping and keeps keys out of the entry
        // array.
        if (pos < entriesEnd + stored)
            damaged(fileName, node.offset, "leaf keys overlap the entries");
        pos -= stored;
        uint8_t* key = node.keys.data() + i * klen;
        // key - klen is the previous key, already fully decoded in node.keys, so its prefix can be
        // copied.
        if (dup > 0) std::memcpy(key, key - klen, dup);
        std::memcpy(key + dup, page.data() + pos, stored);
        std::memset(key + dup + stored, format.fill, trail);
    }
    // The stored free count must equal the gap between the entry array and the lowest key byte,
    // which is the value encodeLeaf writes.
    if (readLe16(page.data() + leaf::kFreeBytes) != pos - entriesEnd)
        damaged(fileName, node.offset, "free byte count contradicts the keys");
}

}  // namespace

void Node::insert(size_t i, const uint8_t* key, uint16_t keyLength, uint32_t recno,
                  uint32_t child) {
    // Keys sit back to back, so entry i's key begins at byte i * keyLength.
    keys.insert(keys.begin() + static_cast<ptrdiff_t>(i * keyLength), key, key + keyLength);
    recnos.insert(recnos.begin() + static_cast<ptrdiff_t>(i), recno);
    // Leaves keep no child list; child is ignored for them.
    if (!leaf) children.insert(children.begin() + static_cast<ptrdiff_t>(i), child);
}

void Node::erase(size_t i, uint16_t keyLength) {
    const auto k = keys.begin() + static_cast<ptrdiff_t>(i * keyLength);
    keys.erase(k, k + keyLength);
    recnos.erase(recnos.begin() + static_cast<ptrdiff_t>(i));
    if (!leaf) children.erase(children.begin() + static_cast<ptrdiff_t>(i));
}

void Node::moveTail(size_t i, Node& to, uint16_t keyLength) {
    const auto k = keys.begin() + static_cast<ptrdiff_t>(i * keyLength);
    // The moved entries go after those already in `to`, keeping their order.
    to.keys.insert(to.keys.end(), k, keys.end());
    keys.erase(k, keys.end());
    const auto r = recnos.begin() + static_cast<ptrdiff_t>(i);
    to.recnos.insert(to.recnos.end(), r, recnos.end());
    recnos.erase(r, recnos.end());
    if (!leaf) {
        const auto c = children.begin() + static_cast<ptrdiff_t>(i);
        to.children.insert(to.children.end(), c, children.end());
        children.erase(c, children.end());
    }
}

int compareEntry(const uint8_t* a, uint32_t recA, const uint8_t* b, uint32_t recB,
                 uint16_t keyLength) {
    // memcmp compares the bytes as unsigned values; the record number only breaks ties between
    // equal keys.
    const int c = std::memcmp(a, b, keyLength);
    if (c != 0) return c;
    return recA < recB ? -1 : (recA > recB ? 1 : 0);
}

Node decodeNode(std::span<const uint8_t> page, uint32_t offset, KeyFormat format,
                const std::string& fileName) {
    Node node;
    node.offset = offset;
    const uint16_t attributes = readLe16(page.data() + node::kAttributes);
    // Values above the two known bits combined are rejected.
    if (attributes > (node::kRootBit | node::kLeafBit))
        damaged(fileName, offset, "unknown node attributes " + std::to_string(attributes));
    node.leaf = attributes & node::kLeafBit;
    node.root = attributes & node::kRootBit;
    node.left = readLe32(page.data() + node::kLeft);
    node.right = readLe32(page.data() + node::kRight);
    const size_t count = readLe16(page.data() + node::kKeyCount);
    if (node.leaf) {
        // Only the root may be an empty leaf, which happens when the tree is empty.
        if (count == 0 && !node.root) damaged(fileName, offset, "empty leaf below the root");
        decodeLeaf(page, node, format, count, fileName);
    } else {
        decodeInterior(page, node, format, count, fileName);
    }
    checkOrder(node, format, fileName);
    return node;
}

uint32_t recordBitsFor(uint8_t bytes, uint8_t bits) {
    // Each entry holds two count fields of `bits` bits; the rest, up to kMaxRecordBits, holds the
    // record number. Example: 3 bytes with 4-bit counts leave 24 - 8 = 16 bits.
    return std::min<uint32_t>(leaf::kMaxRecordBits, 8u * bytes - 2u * bits);
}

uint8_t entryBytes(uint32_t maxRecno, uint8_t countBitsValue) {
    // bit_width gives the bits the largest record number needs; 70000 needs 17. With 4-bit counts,
    // 3 bytes (16 bits) are too few, so a 4th byte is added.
    const uint32_t needed = static_cast<uint32_t>(std::bit_width(maxRecno));
    uint8_t bytes = leaf::kWrittenEntryBytes;
    while (recordBitsFor(bytes, countBitsValue) < needed)
        ++bytes;
    return bytes;
}

size_t trailingFill(const uint8_t* key, uint16_t keyLength, uint8_t fill) {
    size_t n = 0;
    // A key that is all fill counts keyLength trailing bytes and stores nothing.
    while (n < keyLength && key[keyLength - 1 - n] == fill)
        ++n;
    return n;
}

size_t sharedPrefix(const uint8_t* a, const uint8_t* b, size_t limit) {
    size_t n = 0;
    // limit stops the count early; callers pass keyLength minus trailing fill, so dup + trail
    // never exceeds the key length.
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

namespace {

void encodeInterior(const Node& node, KeyFormat format, uint8_t* page) {
    uint8_t* p = page + node::kInteriorEntries;
    for (size_t i = 0; i < node.count(); ++i, p += format.keyLength + 8) {
        std::memcpy(p, node.key(i, format.keyLength), format.keyLength);
        writeBe32(p + format.keyLength, node.recnos[i]);
        writeBe32(p + format.keyLength + 4, node.children[i]);
    }
}

void encodeLeaf(const Node& node, KeyFormat format, uint8_t* page) {
    const uint16_t klen = format.keyLength;
    const uint8_t bits = countBits(klen);
    // One width serves every entry, so it is sized by the node's largest record number.
    const uint32_t maxRecno =
        node.count() ? *std::max_element(node.recnos.begin(), node.recnos.end()) : 0;
    const uint8_t bytes = entryBytes(maxRecno, bits);
    const uint32_t recordBits = recordBitsFor(bytes, bits);
    size_t pos = kPageSize;
    for (size_t i = 0; i < node.count(); ++i) {
        const uint8_t* key = node.key(i, klen);
        const size_t trail = trailingFill(key, klen, format.fill);
        // Sharing is capped at the non-fill part: with key length 8 and "AB" followed by 6 fill
        // bytes, at most 2 bytes can be shared.
        const size_t dup = i == 0 ? 0 : sharedPrefix(key - klen, key, klen - trail);
        const size_t stored = klen - dup - trail;
        pos -= stored;
        std::memcpy(page + pos, key + dup, stored);
        const uint64_t v =
            node.recnos[i] | uint64_t(dup) << recordBits | uint64_t(trail) << (recordBits + bits);
        uint8_t* e = page + leaf::kEntries + i * bytes;
        for (uint32_t b = 0; b < bytes; ++b)
            e[b] = static_cast<uint8_t>(v >> (8 * b));
    }
    // The free count is the gap between the end of the entry array and pos, the value decodeLeaf
    // later checks.
    writeLeafHeader(page, node.count(), pos - leaf::kEntries - node.count() * bytes, bytes, bits);
}

}  // namespace

void writeLeafHeader(uint8_t* page, size_t count, size_t freeBytes, uint8_t bytes, uint8_t bits) {
    // The dup and trail widths and masks are always equal here, since both take `bits`.
    const uint32_t recordBits = recordBitsFor(bytes, bits);
    writeLe16(page + node::kKeyCount, static_cast<uint16_t>(count));
    writeLe16(page + leaf::kFreeBytes, static_cast<uint16_t>(freeBytes));
    writeLe32(page + leaf::kRecordMask, static_cast<uint32_t>(lowMask(recordBits)));
    page[leaf::kDupMask] = static_cast<uint8_t>(lowMask(bits));
    page[leaf::kTrailMask] = static_cast<uint8_t>(lowMask(bits));
    page[leaf::kRecordBits] = static_cast<uint8_t>(recordBits);
    page[leaf::kDupBits] = bits;
    page[leaf::kTrailBits] = bits;
    page[leaf::kEntryBytes] = bytes;
}

void encodeNode(const Node& node, KeyFormat format, std::span<uint8_t> page) {
    // Zeroing first makes the unused gap and every unwritten field identical on each encode.
    std::fill(page.begin(), page.begin() + kPageSize, 0);
    const uint16_t attributes = (node.leaf ? node::kLeafBit : 0) | (node.root ? node::kRootBit : 0);
    writeLe16(page.data() + node::kAttributes, attributes);
    writeLe16(page.data() + node::kKeyCount, static_cast<uint16_t>(node.count()));
    writeLe32(page.data() + node::kLeft, node.left);
    writeLe32(page.data() + node::kRight, node.right);
    if (node.leaf) {
        encodeLeaf(node, format, page.data());
    } else {
        encodeInterior(node, format, page.data());
    }
}

LeafSizer::LeafSizer(const Node& node, KeyFormat format)
    : node_(node), bits_(countBits(format.keyLength)) {
    const uint16_t klen = format.keyLength;
    const size_t n = node.count();
    full_.resize(n);
    packed_.assign(n + 1, 0);
    // full_ is what key i stores when it opens a page (no predecessor). packed_[i + 1] sums what
    // keys 0..i store after their predecessors.
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* key = node.key(i, klen);
        const size_t trail = trailingFill(key, klen, format.fill);
        full_[i] = static_cast<uint16_t>(klen - trail);
        const size_t dup = i == 0 ? 0 : sharedPrefix(key - klen, key, klen - trail);
        packed_[i + 1] = packed_[i] + static_cast<uint32_t>(klen - trail - dup);
    }
    headMax_.assign(n + 1, 0);
    tailMax_.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        // headMax_[i] is the largest record number in [0, i) and tailMax_[i] the largest in [i,
        // n), filled from both ends in one pass.
        headMax_[i + 1] = std::max(headMax_[i], node.recnos[i]);
        tailMax_[n - 1 - i] = std::max(tailMax_[n - i], node.recnos[n - 1 - i]);
    }
}

uint32_t LeafSizer::maxRecno(size_t begin, size_t end) const {
    // Prefix and suffix runs, the only kind splitPoint asks for, are answered from the tables; any
    // other run is scanned.
    if (begin == 0) return headMax_[end];
    if (end == node_.count()) return tailMax_[begin];
    return *std::max_element(node_.recnos.begin() + static_cast<ptrdiff_t>(begin),
                             node_.recnos.begin() + static_cast<ptrdiff_t>(end));
}

size_t LeafSizer::bytes(size_t begin, size_t end) const {
    if (begin >= end) return 0;
    // The run's first key pays its full cost because it opens the page; the rest pay their packed
    // cost. Example: [2, 5) costs full_[2] + packed_[5] - packed_[3] + 3 entry widths.
    return full_[begin] + (packed_[end] - packed_[begin + 1]) +
           (end - begin) * entryBytes(maxRecno(begin, end), bits_);
}

size_t LeafSizer::splitPoint() const {
    const size_t n = node_.count();
    size_t best = n;
    // Starting above kSpace means only cuts where both halves fit can win; if none does, n is
    // returned. On ties the earliest cut stays.
    size_t bestCost = leaf::kSpace + 1;
    for (size_t i = 1; i < n; ++i) {
        const size_t cost = std::max(bytes(0, i), bytes(i, n));
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    return best;
}

}  // namespace xbase::cdx
