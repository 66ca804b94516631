// Changing a tag key by key: splits on the way up, merges and unlinking of
// emptied pages on the way down, and the root moving between levels.
#include <cstring>
#include <optional>
#include <unordered_set>

#include "xbase/cdx_leaf_insert.h"
#include "xbase/cdx_tag.h"
#include "xbase/error.h"

namespace xbase {

using cdx::Node;

namespace {

constexpr int kMaxDepth = 32;

}  // namespace

// A unique tag refuses a second record for a key already present. When the store has a single
// owner, the leaf is first edited in its page bytes; std::nullopt from that attempt means the
// decoded path below must do the work.
bool CdxTag::insert(std::span<const uint8_t> key, uint32_t recno) {
    checkKey(key);
    refresh();
    if (spec_.unique && hasKey(key)) return false;
    if (store_.soleOwner()) {
        if (const std::optional<bool> added = insertInPlace(key, recno)) return *added;
    }
    // An AtLeastEntry target leaves the last step at the first leaf entry at or past (key, recno),
    // so an equal entry can only sit at that index.
    const Path path = descend({CdxTarget::Kind::AtLeastEntry, key, recno});
    const Step& at = path.back();
    const uint16_t klen = format_.keyLength;
    if (at.index < at.node->count() &&
        cdx::compareEntry(at.node->key(at.index, klen), at.node->recnos[at.index], key.data(),
                          recno, klen) == 0)
        return false;
    Node changed = *at.node;
    changed.insert(at.index, key.data(), klen, recno, 0);
    // Appending means the entry lands after the last entry of the rightmost leaf. split then keeps
    // the left page as full as it can, which suits keys that arrive in ascending order.
    const bool appending = at.index == at.node->count() && at.node->right == cdx::kNone;
    propagate(path, store(std::move(changed), appending));
    bumpCounters();
    return true;
}

// Returns false when the entry is already present, true when it went in, and std::nullopt for any
// other outcome, which leaves the page for the decoded path.
std::optional<bool> CdxTag::insertInPlace(std::span<const uint8_t> key, uint32_t recno) {
    uint32_t leaf = cdx::kNone;
    const auto page = leafPage({CdxTarget::Kind::AtLeastEntry, key, recno}, leaf);
    const cdx::LeafInsertResult r = cdx::insertIntoLeaf(page, key, recno, format_);
    if (r.outcome == cdx::LeafInsert::Present) return false;
    if (r.outcome != cdx::LeafInsert::Done) return std::nullopt;
    store_.pageChanged();
    // A decoded copy of the leaf went stale.
    forgetLeaf(leaf);
    // An entry placed at the leaf's end is its new greatest, so the bounds in the interior pages
    // above must rise to it.
    if (r.index == r.count) raiseBounds(key, recno);
    bumpCounters();
    return true;
}

// Records in walked_ each interior page passed and the index of the entry taken, lowest level
// last, for raiseBounds. It is cleared first so that entries from an earlier walk cannot mix in.
std::span<uint8_t, cdx::kPageSize> CdxTag::leafPage(const CdxTarget& target, uint32_t& offset) {
    walked_.clear();
    offset = root_;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const auto page = store_.soleOwnerPage(offset);
        if (isLeafPage(page.data(), offset)) return page;
        const size_t index = childFor(page.data(), offset, target);
        walked_.emplace_back(offset, index);
        offset = childOf(page.data(), index);
    }
    damaged(offset, "tree deeper than " + std::to_string(kMaxDepth) + " levels");
}

void CdxTag::raiseBounds(std::span<const uint8_t> key, uint32_t recno) {
    const uint16_t klen = format_.keyLength;
    // Only the last entry of a page is the bound its parent holds, so the climb stops at the first
    // page where the entry rewritten is not the last. Example: with walked_ = [(root, 2), (mid,
    // 4)] and 7 keys in mid, only mid changes. With 5 keys in mid, root entry 2 changes too.
    for (size_t level = walked_.size(); level-- > 0;) {
        const auto [offset, index] = walked_[level];
        const auto page = store_.soleOwnerPage(offset);
        uint8_t* e = page.data() + cdx::node::kInteriorEntries + index * (klen + 8u);
        std::memcpy(e, key.data(), klen);
        writeBe32(e + klen, recno);
        store_.pageChanged();
        const bool last = index + 1 == readLe16(page.data() + cdx::node::kKeyCount);
        forget(offset);
        if (!last) return;
    }
}

bool CdxTag::remove(std::span<const uint8_t> key, uint32_t recno) {
    checkKey(key);
    refresh();
    const Path path = descend({CdxTarget::Kind::AtLeastEntry, key, recno});
    const Step& at = path.back();
    const uint16_t klen = format_.keyLength;
    // Returns false unless the exact key and record pair is present.
    if (at.index >= at.node->count() ||
        cdx::compareEntry(at.node->key(at.index, klen), at.node->recnos[at.index], key.data(),
                          recno, klen) != 0)
        return false;
    Node changed = *at.node;
    changed.erase(at.index, klen);
    propagate(path, store(std::move(changed), false));
    bumpCounters();
    return true;
}

void CdxTag::clear() {
    refresh();
    std::vector<uint32_t> pages;
    try {
        // collectPages pushes the root first, so pages.front() below is the old root page, reused
        // for the empty root.
        collectPages(root_, 0, pages);
    } catch (const Error& e) {
        if (e.code() != ErrorCode::Damaged) throw;
        pages.clear();  // a damaged tree's pages may belong to others: leave them be
    }
    Node empty;
    empty.root = true;
    empty.offset = pages.empty() ? store_.allocatePage() : pages.front();
    if (!pages.empty()) pages.erase(pages.begin());
    // The decoded cache is emptied before the pages are freed, so no cached node keeps pointing at
    // a freed page.
    forgetAll();
    store_.freePages(pages);
    const uint32_t offset = empty.offset;
    put(std::move(empty));
    setRoot(offset);
    bumpCounters();
}

void CdxTag::collectPages(uint32_t offset, int depth, std::vector<uint32_t>& pages) {
    // The depth limit turns a cycle of child pointers into a Damaged error instead of endless
    // recursion.
    if (depth >= kMaxDepth) damaged(offset, "tree too deep");
    auto n = node(offset);
    pages.push_back(offset);
    if (n->leaf) return;
    for (uint32_t child : n->children)
        collectPages(child, depth + 1, pages);
    // The duplicate check runs once, in the outermost call, after the whole tree has been
    // gathered.
    if (depth == 0) {
        std::unordered_set<uint32_t> seen(pages.begin(), pages.end());
        if (seen.size() != pages.size()) damaged(offset, "a page is used twice in the tree");
    }
}

// An empty node leaves maxKey empty, and apply then keeps the parent's bound. The root is never
// underfull. Other leaves are underfull below a third of the leaf space, and interior pages below
// a third of the interior capacity. A leafBytes value passed in spares measuring the leaf again.
CdxTag::Change CdxTag::changeOf(const Node& n, std::optional<size_t> leafBytes) const {
    Change c;
    const uint16_t klen = format_.keyLength;
    if (n.count() > 0) {
        c.maxKey.assign(n.key(n.count() - 1, klen), n.key(n.count() - 1, klen) + klen);
        c.maxRecno = n.recnos.back();
    }
    if (!n.root) {
        if (n.leaf && !leafBytes) leafBytes = cdx::LeafSizer(n, format_).bytes(0, n.count());
        c.underfull = n.leaf ? *leafBytes < cdx::leaf::kSpace / 3
                             : n.count() < cdx::interiorCapacity(klen) / 3;
    }
    return c;
}

CdxTag::Change CdxTag::store(Node&& n, bool appending) {
    // A non-root page that lost its last entry is unlinked and freed instead of being stored
    // empty.
    if (n.count() == 0 && !n.root) return unlink(n);
    // One measure of a leaf serves the fit, the underfull test and the split.
    std::optional<cdx::LeafSizer> sizer;
    std::optional<size_t> leafBytes;
    if (n.leaf) leafBytes = sizer.emplace(n, format_).bytes(0, n.count());
    const bool fits = n.leaf ? *leafBytes <= cdx::leaf::kSpace
                             : n.count() <= cdx::interiorCapacity(format_.keyLength);
    if (!fits) return split(std::move(n), appending, sizer ? &*sizer : nullptr);
    Change c = changeOf(n, leafBytes);
    put(std::move(n));
    return c;
}

CdxTag::Change CdxTag::split(Node&& n, bool appending, const cdx::LeafSizer* sizer) {
    const uint16_t klen = format_.keyLength;
    // When the cut is first count - 1 for an appending leaf, it moves down only until both parts
    // fit, so the new right page starts nearly empty. If no such cut exists, or the leaf is not
    // appending, splitPoint chooses the cut. An appending interior page keeps count - 1, so its
    // right page gets one entry. Other interior pages split in half.
    size_t cut = n.count() - 1;
    std::optional<size_t> leftBytes, rightBytes;
    if (n.leaf) {
        while (appending && cut > 0 && !(sizer->fits(0, cut) && sizer->fits(cut, n.count())))
            --cut;
        if (!appending || cut == 0) cut = sizer->splitPoint();
        if (cut > 0 && cut < n.count()) {
            leftBytes = sizer->bytes(0, cut);
            rightBytes = sizer->bytes(cut, n.count());
        }
    } else if (!appending) {
        cut = n.count() / 2;
    }
    if (cut == 0 || cut >= n.count()) damaged(n.offset, "entries fit in no two pages");
    Node right;
    right.leaf = n.leaf;
    // The left part keeps the old offset; if this was the root, finishRoot builds a new root above
    // it.
    n.root = false;
    n.moveTail(cut, right, klen);
    right.offset = store_.allocatePage();
    right.left = n.offset;
    right.right = n.right;
    // The new page goes between n and its former right neighbour, whose left link must now point
    // to it.
    if (n.right != cdx::kNone) setSibling(n.right, true, right.offset);
    n.right = right.offset;
    Change c = changeOf(n, leftBytes);
    // The left part is never merged right after a split, so apply inserts the right page's entry
    // instead.
    c.underfull = false;
    c.split = true;
    const Change r = changeOf(right, rightBytes);
    c.rightMaxKey = r.maxKey;
    c.rightMaxRecno = r.maxRecno;
    c.rightPage = right.offset;
    put(std::move(right));
    put(std::move(n));
    return c;
}

CdxTag::Change CdxTag::unlink(const Node& n) {
    // The neighbours are linked to each other over the freed page; removed tells the parent to
    // drop its entry.
    if (n.left != cdx::kNone) setSibling(n.left, false, n.right);
    if (n.right != cdx::kNone) setSibling(n.right, true, n.left);
    forget(n.offset);
    store_.freePage(n.offset);
    Change c;
    c.removed = true;
    return c;
}

// Returns whether the parent changed; propagate stops climbing at the first parent that did not.
bool CdxTag::apply(Node& parent, size_t index, const Change& change) const {
    const uint16_t klen = format_.keyLength;
    if (change.removed) {
        parent.erase(index, klen);
        return true;
    }
    bool changed = false;
    uint8_t* key = parent.keys.data() + index * klen;
    if (!change.maxKey.empty() && (std::memcmp(key, change.maxKey.data(), klen) != 0 ||
                                   parent.recnos[index] != change.maxRecno)) {
        std::memcpy(key, change.maxKey.data(), klen);
        parent.recnos[index] = change.maxRecno;
        changed = true;
    }
    if (change.split) {
        parent.insert(index + 1, change.rightMaxKey.data(), klen, change.rightMaxRecno,
                      change.rightPage);
        changed = true;
    }
    return changed;
}

// On a fit the merged node keeps the left page's offset and takes the right page's right link.
// Without a fit, left is untouched.
bool CdxTag::mergeInto(Node& left, const Node& right) {
    const uint16_t klen = format_.keyLength;
    Node merged = left;
    merged.keys.insert(merged.keys.end(), right.keys.begin(), right.keys.end());
    merged.recnos.insert(merged.recnos.end(), right.recnos.begin(), right.recnos.end());
    merged.children.insert(merged.children.end(), right.children.begin(), right.children.end());
    const bool fits = merged.leaf ? cdx::LeafSizer(merged, format_).fits(0, merged.count())
                                  : merged.count() <= cdx::interiorCapacity(klen);
    if (!fits) return false;
    merged.right = right.right;
    left = std::move(merged);
    return true;
}

bool CdxTag::mergeAround(Node& parent, size_t index) {
    if (parent.count() < 2) return false;
    // The underfull child pairs with its right neighbour, or with its left one when it is the
    // last. Example: with count 4, index 3 gives l = 2, and index 1 gives l = 1.
    const size_t l = index + 1 < parent.count() ? index : index - 1;
    const auto leftNode = node(parent.children[l]);
    const auto rightNode = node(parent.children[l + 1]);
    if (leftNode->right != rightNode->offset || rightNode->left != leftNode->offset ||
        leftNode->leaf != rightNode->leaf)
        damaged(leftNode->offset, "sibling links contradict the parent page");
    Node merged = *leftNode;
    if (!mergeInto(merged, *rightNode)) return false;
    if (merged.right != cdx::kNone) setSibling(merged.right, true, merged.offset);
    forget(rightNode->offset);
    store_.freePage(rightNode->offset);
    put(std::move(merged));
    const uint16_t klen = format_.keyLength;
    // The merged page's greatest entry is the right page's, so entry l takes the bound of entry l
    // + 1 before that entry is erased.
    std::memcpy(parent.keys.data() + l * klen, parent.key(l + 1, klen), klen);
    parent.recnos[l] = parent.recnos[l + 1];
    parent.erase(l + 1, klen);
    return true;
}

void CdxTag::propagate(const Path& path, Change change) {
    // The leaf, the last step of path, is already stored, so the climb starts at its parent. An
    // early return skips finishRoot, because the pages above still hold valid bounds.
    for (size_t level = path.size() - 1; level-- > 0;) {
        Node parent = *path[level].node;
        const size_t index = path[level].index;
        const bool appending =
            change.split && index + 1 == parent.count() && parent.right == cdx::kNone;
        bool changed = apply(parent, index, change);
        // Merging is tried only for an underfull child that was neither removed nor split.
        if (change.underfull && !change.removed && !change.split)
            changed = mergeAround(parent, index) || changed;
        if (!changed) return;
        change = store(std::move(parent), appending);
    }
    finishRoot(change);
}

void CdxTag::finishRoot(const Change& change) {
    const uint16_t klen = format_.keyLength;
    // The old root_ now holds the left part of the split, so the new root gets two entries: the
    // old root_ and the new right page.
    if (change.split) {
        Node top;
        top.leaf = false;
        top.root = true;
        top.offset = store_.allocatePage();
        top.insert(0, change.maxKey.data(), klen, change.maxRecno, root_);
        top.insert(1, change.rightMaxKey.data(), klen, change.rightMaxRecno, change.rightPage);
        const uint32_t offset = top.offset;
        put(std::move(top));
        setRoot(offset);
        return;
    }
    // An interior root with one child hands the root over to that child and drops its sibling
    // links, level by level. A root left with no entries is rewritten empty at its own offset.
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const auto top = node(root_);
        if (top->leaf || top->count() > 1) return;
        if (top->count() == 0) {
            Node empty;
            empty.root = true;
            empty.offset = root_;
            put(std::move(empty));
            return;
        }
        Node child = *node(top->children[0]);
        child.root = true;
        child.left = child.right = cdx::kNone;
        const uint32_t old = root_;
        const uint32_t offset = child.offset;
        put(std::move(child));
        setRoot(offset);
        forget(old);
        store_.freePage(old);
    }
}

}  // namespace xbase
