// Searches of a tag that read its pages where the store keeps them, instead
// of decoding nodes: interior pages by bisection of their fixed-width
// entries, a leaf front to back until the entry sought.
#include <algorithm>

#include "xbase/cdx_leaf_reader.h"
#include "xbase/cdx_tag.h"

namespace xbase {

using cdx::LeafReader;
using Kind = CdxTarget::Kind;

namespace {

constexpr int kMaxDepth = 32;  // far beyond any tree a 4 GB file can hold

// Whether an entry reached the target, given that its first `from` bytes
// equal the target's; `matched` becomes how many leading bytes they share
// (up to the length compared).
bool reachedFrom(const CdxTarget& target, const uint8_t* key, uint32_t recno, uint16_t klen,
                 size_t from, size_t& matched) {
    const size_t n = std::min<size_t>(target.key.size(), klen);
    const uint8_t* t = target.key.data();
    matched = from;
    while (matched < n && key[matched] == t[matched])
        ++matched;
    if (matched < n) return key[matched] > t[matched];
    switch (target.kind) {
        case Kind::AtLeastPrefix:
            return true;
        case Kind::AtLeastEntry:
            return recno >= target.recno;
        default:  // AfterPrefix: a key that begins with the prefix is not past it
            return false;
    }
}

// Reads a leaf up to its first entry at or past the target; false when no
// entry is. Keys ascend, so an entry that shares more leading bytes with the
// one before than that one shares with the target lies below the target as
// well: most entries are passed over without a look at their key.
bool scanTo(LeafReader& leaf, const CdxTarget& target, uint16_t klen) {
    if (target.kind == Kind::First) return leaf.next();
    if (target.kind == Kind::End) {
        leaf.readToEnd();
        return false;
    }
    size_t matched = 0;
    while (leaf.next()) {
        const size_t from = leaf.index() == 1 ? 0 : leaf.shared();
        if (from > matched) continue;
        if (reachedFrom(target, leaf.key(), leaf.recno(), klen, from, matched)) return true;
    }
    return false;
}

}  // namespace

std::pair<uint32_t, const uint8_t*> CdxTag::leafFor(const CdxTarget& target) {
    uint32_t offset = root_;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const uint8_t* page = store_.page(offset);
        if (isLeafPage(page, offset)) return {offset, page};
        offset = childOf(page, childFor(page, offset, target));
    }
    damaged(offset, "tree deeper than " + std::to_string(kMaxDepth) + " levels");
}

bool CdxTag::isLeafPage(const uint8_t* page, uint32_t offset) const {
    const uint16_t attributes = cdx::readLe16(page + cdx::node::kAttributes);
    if (attributes > (cdx::node::kRootBit | cdx::node::kLeafBit))
        damaged(offset, "unknown node attributes " + std::to_string(attributes));
    return attributes & cdx::node::kLeafBit;
}

size_t CdxTag::childFor(const uint8_t* page, uint32_t offset, const CdxTarget& target) const {
    const uint16_t klen = format_.keyLength;
    const size_t count = cdx::readLe16(page + cdx::node::kKeyCount);
    if (count == 0 || count > cdx::interiorCapacity(klen))
        damaged(offset, "interior key count " + std::to_string(count));
    const uint8_t* entries = page + cdx::node::kInteriorEntries;
    size_t lo = 0, hi = count;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const uint8_t* e = entries + mid * (klen + 8u);
        if (target.reached(e, cdx::readBe32(e + klen), klen)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo == count ? count - 1 : lo;
}

uint32_t CdxTag::childOf(const uint8_t* page, size_t index) const {
    const uint16_t klen = format_.keyLength;
    return cdx::readBe32(page + cdx::node::kInteriorEntries + index * (klen + 8u) + klen + 4);
}

// The leaf at `offset` as the neighbour of leaf `from` through its sibling
// pointer at `pointer` (kLeft or kRight): it must be a leaf that points back.
const uint8_t* CdxTag::siblingLeaf(uint32_t offset, uint32_t from, size_t pointer) {
    const uint8_t* page = store_.page(offset);
    const size_t back = pointer == cdx::node::kLeft ? cdx::node::kRight : cdx::node::kLeft;
    if (!(cdx::readLe16(page + cdx::node::kAttributes) & cdx::node::kLeafBit) ||
        cdx::readLe32(page + back) != from || cdx::readLe16(page + cdx::node::kKeyCount) == 0)
        damaged(offset, "sibling of page " + std::to_string(from) + " does not continue it");
    return page;
}

CdxHit CdxTag::hit(uint32_t leaf, size_t index, const uint8_t* entryKey, uint32_t recno,
                   std::vector<uint8_t>& key) const {
    key.assign(entryKey, entryKey + format_.keyLength);
    return {leaf, index, recno};
}

CdxHit CdxTag::find(const CdxTarget& target, std::vector<uint8_t>& key) {
    const uint16_t klen = format_.keyLength;
    const auto [offset, page] = leafFor(target);
    const uint32_t right = cdx::readLe32(page + cdx::node::kRight);
    LeafReader leaf(page, offset, format_, fileName());
    if (scanTo(leaf, target, klen))
        return hit(offset, leaf.index() - 1, leaf.key(), leaf.recno(), key);
    // Past the end of the leaf the search goes on at the start of the next.
    if (right == cdx::kNone) return {};
    LeafReader next(siblingLeaf(right, offset, cdx::node::kRight), right, format_, fileName());
    next.next();
    if (leaf.count() > 0 &&
        cdx::compareEntry(leaf.key(), leaf.recno(), next.key(), next.recno(), klen) >= 0)
        damaged(right, "right sibling of page " + std::to_string(offset) + " does not continue it");
    return hit(right, 0, next.key(), next.recno(), key);
}

CdxHit CdxTag::findBefore(const CdxTarget& target, std::vector<uint8_t>& key) {
    const uint16_t klen = format_.keyLength;
    const auto [offset, page] = leafFor(target);
    const uint32_t left = cdx::readLe32(page + cdx::node::kLeft);
    LeafReader leaf(page, offset, format_, fileName());
    if (scanTo(leaf, target, klen)) {
        const size_t at = leaf.index() - 1;
        if (at > 0) {
            // Keys are known only front to back: a second reader stops one short.
            LeafReader previous(page, offset, format_, fileName());
            previous.readUpTo(at);
            return hit(offset, at - 1, previous.key(), previous.recno(), key);
        }
        // The leaf's first entry reached the target: the one before ends the previous leaf.
        if (left == cdx::kNone) return {};
        LeafReader before(siblingLeaf(left, offset, cdx::node::kLeft), left, format_, fileName());
        before.readToEnd();
        if (cdx::compareEntry(before.key(), before.recno(), leaf.key(), leaf.recno(), klen) >= 0)
            damaged(left,
                    "left sibling of page " + std::to_string(offset) + " does not precede it");
        return hit(left, before.count() - 1, before.key(), before.recno(), key);
    }
    if (!leaf.readToEnd()) return {};
    return hit(offset, leaf.count() - 1, leaf.key(), leaf.recno(), key);
}

}  // namespace xbase
