#include "xbase/cdx_tag.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "xbase/error.h"

namespace xbase {

using cdx::Node;

namespace {

constexpr int kMaxDepth = 32;          // far beyond any tree a 4 GB file can hold
constexpr size_t kCachedPages = 1024;  // per tag, a few MB at most
// An exclusive open bounds its decoded pages by bytes: its changes pass
// through the upper levels of every tag, which must stay decoded, while
// decoded leaves can take several times their page.
constexpr size_t kSoleOwnerCacheBytes = 8 << 20;

// What a decoded node takes in memory, as near as the cache needs to know.
size_t footprint(const Node& n) {
    constexpr size_t kOverhead = 96;  // control block, map entry, allocator headers
    return sizeof(Node) + kOverhead + n.keys.capacity() +
           sizeof(uint32_t) * (n.recnos.capacity() + n.children.capacity());
}

// An entry's key against the start of a search key; an empty one (whose
// data() may be null, which memcmp must never see) is where every key starts.
int comparePrefix(const uint8_t* entryKey, std::span<const uint8_t> prefix, uint16_t keyLength) {
    const size_t length = std::min<size_t>(prefix.size(), keyLength);
    return length == 0 ? 0 : std::memcmp(entryKey, prefix.data(), length);
}

}  // namespace

bool CdxTarget::reached(const uint8_t* entryKey, uint32_t entryRecno, uint16_t keyLength) const {
    switch (kind) {
        case Kind::First:
            return true;
        case Kind::End:
            return false;
        case Kind::AtLeastPrefix:
            return comparePrefix(entryKey, key, keyLength) >= 0;
        case Kind::AfterPrefix:
            return comparePrefix(entryKey, key, keyLength) > 0;
        case Kind::AtLeastEntry:
            return cdx::compareEntry(entryKey, entryRecno, key.data(), recno, keyLength) >= 0;
    }
    return true;
}

CdxTag::CdxTag(cdx::Store& store, uint32_t headerOffset, TagSpec spec)
    : store_(store), header_(headerOffset), spec_(std::move(spec)) {
    format_ = {spec_.keyLength, spec_.fill};
}

void CdxTag::setFill(uint8_t fill) {
    if (fill == spec_.fill) return;
    spec_.fill = fill;
    format_.fill = fill;
    forgetAll();
    ++generation_;
}

void CdxTag::damaged(uint32_t offset, const std::string& what) const {
    store_.damaged(offset, what);
}

uint64_t CdxTag::refresh() {
    // A trusted store only vouches for the pages of tags that were current
    // when it last looked: a tag left alone while the store noticed another
    // handle's change must re-read its header like any other.
    if (known_ && store_.cacheTrusted() && epoch_ == store_.epoch()) return generation_;
    std::array<uint8_t, 12> h{};
    store_.readBytes(header_, h, "tag header");
    const uint32_t root = cdx::readLe32(h.data() + cdx::header::kRoot);
    const uint32_t counter = cdx::readBe32(h.data() + cdx::header::kCounter);
    if (header_ == 0) {
        store_.observeDirectoryCounter(counter);
    } else {
        std::array<uint8_t, 4> d{};
        store_.readBytes(cdx::header::kCounter, d, "directory header");
        store_.observeDirectoryCounter(cdx::readBe32(d.data()));
    }
    const bool ownCounterMoved = header_ != 0 && counter != counter_;
    if (!known_ || ownCounterMoved || root != root_ || store_.epoch() != epoch_) {
        if (known_ && (ownCounterMoved || root != root_)) store_.dropCachedPages();
        forgetAll();
        ++generation_;
        known_ = true;
        counter_ = counter;
        root_ = root;
        epoch_ = store_.epoch();
    }
    return generation_;
}

std::shared_ptr<const Node> CdxTag::node(uint32_t offset) {
    if (auto it = cache_.find(offset); it != cache_.end()) return it->second;
    std::array<uint8_t, cdx::kPageSize> page{};
    store_.readPage(offset, page);
    return remember(offset, cdx::decodeNode(page, offset, format_, fileName()));
}

std::shared_ptr<const Node> CdxTag::remember(uint32_t offset, Node&& n) {
    forget(offset);
    makeRoom();
    auto cached = std::make_shared<const Node>(std::move(n));
    cachedBytes_ += footprint(*cached);
    cachedLeaves_ += cached->leaf ? 1 : 0;
    cache_.emplace(offset, cached);
    return cached;
}

void CdxTag::forget(uint32_t offset) {
    if (auto it = cache_.find(offset); it != cache_.end()) forget(it);
}

// An exclusive open changes leaves in place and seldom holds one decoded:
// most changes need not look.
void CdxTag::forgetLeaf(uint32_t offset) {
    if (cachedLeaves_ > 0) forget(offset);
}

CdxTag::Cache::iterator CdxTag::forget(Cache::iterator it) {
    cachedBytes_ -= footprint(*it->second);
    cachedLeaves_ -= it->second->leaf ? 1 : 0;
    return cache_.erase(it);
}

void CdxTag::forgetAll() {
    cache_.clear();
    cachedBytes_ = 0;
    cachedLeaves_ = 0;
}

// A full cache lets go of every other page, keeping most of the upper levels.
// An exclusive open's lets go of the leaves first.
void CdxTag::makeRoom() {
    const bool sole = store_.soleOwner();
    if (sole ? cachedBytes_ < kSoleOwnerCacheBytes : cache_.size() < kCachedPages) return;
    if (sole) {
        for (auto it = cache_.begin(); it != cache_.end();)
            it = it->second->leaf ? forget(it) : std::next(it);
        if (cachedBytes_ < kSoleOwnerCacheBytes / 2) return;
    }
    bool drop = false;
    for (auto it = cache_.begin(); it != cache_.end();)
        it = (drop = !drop) ? forget(it) : std::next(it);
}

void CdxTag::put(Node&& n) {
    std::array<uint8_t, cdx::kPageSize> page{};
    cdx::encodeNode(n, format_, page);
    store_.writePage(n.offset, page);
    // An exclusive open changes leaves in place, so a decoded copy would soon go stale.
    if (n.leaf && store_.soleOwner()) {
        forget(n.offset);
        return;
    }
    const uint32_t offset = n.offset;
    remember(offset, std::move(n));
}

void CdxTag::setSibling(uint32_t page, bool leftPointer, uint32_t value) {
    store_.checkPage(page, "sibling page");
    store_.writeLe32At(uint64_t(page) + (leftPointer ? cdx::node::kLeft : cdx::node::kRight),
                       value);
    if (auto it = cache_.find(page); it != cache_.end()) {
        Node copy = *it->second;
        (leftPointer ? copy.left : copy.right) = value;
        remember(page, std::move(copy));
    }
}

void CdxTag::setRoot(uint32_t offset) {
    store_.writeLe32At(uint64_t(header_) + cdx::header::kRoot, offset);
    root_ = offset;
}

void CdxTag::bumpCounters() {
    if (header_ != 0) {
        ++counter_;
        store_.writeBe32At(uint64_t(header_) + cdx::header::kCounter, counter_);
    }
    store_.bumpDirectoryCounter();
    epoch_ = store_.epoch();
    ++generation_;
}

void CdxTag::checkKey(std::span<const uint8_t> key) const {
    if (key.size() != spec_.keyLength)
        throw Error(ErrorCode::Type, "index key",
                    fileName() + ": tag " + spec_.name + " takes keys of " +
                        std::to_string(spec_.keyLength) + " bytes, not " +
                        std::to_string(key.size()),
                    fileName());
}

CdxTag::Path CdxTag::descend(const CdxTarget& target) {
    Path path;
    uint32_t offset = root_;
    const uint16_t klen = format_.keyLength;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        auto n = node(offset);
        size_t lo = 0, hi = n->count();
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (target.reached(n->key(mid, klen), n->recnos[mid], klen)) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        if (n->leaf) {
            path.push_back({std::move(n), lo});
            return path;
        }
        if (lo == n->count()) lo = n->count() - 1;
        offset = n->children[lo];
        path.push_back({std::move(n), lo});
    }
    damaged(offset, "tree deeper than " + std::to_string(kMaxDepth) + " levels");
}

CdxLeafPosition CdxTag::seek(const CdxTarget& target) {
    Path path = descend(target);
    CdxLeafPosition pos{std::move(path.back().node), path.back().index};
    if (pos.index == pos.leaf->count() && pos.leaf->right != cdx::kNone) {
        if (auto next = rightOf(*pos.leaf)) pos = {std::move(next), 0};
    }
    return pos;
}

std::shared_ptr<const Node> CdxTag::rightOf(const Node& leaf) {
    if (leaf.right == cdx::kNone) return nullptr;
    auto r = node(leaf.right);
    const uint16_t klen = format_.keyLength;
    if (r->leaf != leaf.leaf || r->left != leaf.offset || r->count() == 0 ||
        (leaf.count() > 0 && cdx::compareEntry(leaf.key(leaf.count() - 1, klen), leaf.recnos.back(),
                                               r->key(0, klen), r->recnos.front(), klen) >= 0))
        damaged(r->offset,
                "right sibling of page " + std::to_string(leaf.offset) + " does not continue it");
    return r;
}

std::shared_ptr<const Node> CdxTag::leftOf(const Node& leaf) {
    if (leaf.left == cdx::kNone) return nullptr;
    auto l = node(leaf.left);
    const uint16_t klen = format_.keyLength;
    if (l->leaf != leaf.leaf || l->right != leaf.offset || l->count() == 0 ||
        (leaf.count() > 0 && cdx::compareEntry(l->key(l->count() - 1, klen), l->recnos.back(),
                                               leaf.key(0, klen), leaf.recnos.front(), klen) >= 0))
        damaged(l->offset,
                "left sibling of page " + std::to_string(leaf.offset) + " does not precede it");
    return l;
}

bool CdxTag::hasKey(std::span<const uint8_t> key) {
    const CdxLeafPosition pos = seek({CdxTarget::Kind::AtLeastPrefix, key, 0});
    return pos.index < pos.leaf->count() &&
           comparePrefix(pos.leaf->key(pos.index, format_.keyLength), key, format_.keyLength) == 0;
}

}  // namespace xbase
