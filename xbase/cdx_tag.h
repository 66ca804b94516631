#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "xbase/cdx_format.h"
#include "xbase/cdx_node.h"
#include "xbase/cdx_store.h"

namespace xbase {

class CdxKeyBatch;

// Where a search stops: the first entry at or past the target in raw
// ascending (key, recno) order.
struct CdxTarget {
    enum class Kind { First, End, AtLeastPrefix, AfterPrefix, AtLeastEntry };
    Kind kind = Kind::First;
    std::span<const uint8_t> key;
    uint32_t recno = 0;

    // True when the entry lies at or past the target.
    bool reached(const uint8_t* entryKey, uint32_t entryRecno, uint16_t keyLength) const;
};

// A leaf and a place in it, as a search or a step leaves them.
struct CdxLeafPosition {
    std::shared_ptr<const cdx::Node> leaf;
    size_t index = 0;
};

// An entry a search found straight in the pages: its leaf and place there.
struct CdxHit {
    uint32_t leaf = cdx::kNone;  // kNone: no such entry
    size_t index = 0;
    uint32_t recno = 0;

    explicit operator bool() const { return leaf != cdx::kNone; }
};

// One tag of a compound index: a B+tree of (key, recno) entries. Every public
// operation first checks the update counters and drops cached pages that
// another handle may have changed. REQUIRES: the caller holds the index lock
// (shared to read, exclusive to change) around every call.
class CdxTag {
  public:
    // A tag whose header sits at `headerOffset` of `store`, described by `spec`.
    CdxTag(cdx::Store& store, uint32_t headerOffset, TagSpec spec);

    const TagSpec& spec() const { return spec_; }
    uint32_t headerOffset() const { return header_; }
    // The trailing fill of keys (the file does not say): ' ' for character keys, 0 otherwise.
    void setFill(uint8_t fill);

    // REQUIRES: key.size() == keyLength. Returns false when the entry (or, for
    // a unique tag, any entry with that key) is already present.
    bool insert(std::span<const uint8_t> key, uint32_t recno);
    // Returns false when the entry is absent.
    bool remove(std::span<const uint8_t> key, uint32_t recno);
    // Replaces every entry by those given, written bottom-up in full pages;
    // the old pages go to the free list. For a unique tag, only the lowest
    // record of each key is kept.
    void rebuild(CdxKeyBatch&& batch);
    void rebuild(std::vector<KeyEntry>&& entries);
    // For rebuilding several tags of one file together, so that each new
    // tree takes adjacent pages. treePages(): the pages of the tree as it
    // stands, or none when it is damaged (its pages may belong to others).
    // rebuild(batch, pool): the tree is written into pages taken from the
    // front of pool (pages free to use, ascending), allocating more when it
    // runs short; the rest stay in pool for the caller to use or free.
    std::vector<uint32_t> treePages();
    void rebuild(CdxKeyBatch&& batch, std::vector<uint32_t>& pool);
    void freePages(const std::vector<uint32_t>& pages) { store_.freePages(pages); }
    // After a failed rebuild of several tags together: the tag's old pages
    // may hold another tree by now, so it is left empty on a page of its own
    // and its old pages are not touched. A reindex fills it again.
    void abandonTree();
    // Leaves the tag empty: one root leaf, the other pages freed.
    void clear();

    // Cursor and verification support.
    // Re-reads the counters; returns a number that changes whenever cached positions may be stale.
    uint64_t refresh();
    CdxLeafPosition seek(const CdxTarget& target);
    // The first entry at or past target, or the last entry before it, with
    // its key put in `key`. Both search the pages as they are stored and
    // decode no node, so they cost no allocation.
    CdxHit find(const CdxTarget& target, std::vector<uint8_t>& key);
    CdxHit findBefore(const CdxTarget& target, std::vector<uint8_t>& key);
    // The next or previous leaf of `leaf` along its level; null at either end.
    std::shared_ptr<const cdx::Node> rightOf(const cdx::Node& leaf);
    std::shared_ptr<const cdx::Node> leftOf(const cdx::Node& leaf);
    std::shared_ptr<const cdx::Node> node(uint32_t offset);
    uint32_t root() const { return root_; }
    cdx::KeyFormat format() const { return format_; }
    const std::string& fileName() const { return store_.path(); }

  private:
    struct Step {
        std::shared_ptr<const cdx::Node> node;
        size_t index;
    };
    using Path = std::vector<Step>;
    // What a rewritten node tells its parent.
    struct Change {
        bool removed = false;
        bool underfull = false;
        std::vector<uint8_t> maxKey;
        uint32_t maxRecno = 0;
        bool split = false;
        std::vector<uint8_t> rightMaxKey;
        uint32_t rightMaxRecno = 0;
        uint32_t rightPage = cdx::kNone;
    };

    Path descend(const CdxTarget& target);
    // The leaf where a search for target ends, and its bytes (see cdx::Store::page).
    std::pair<uint32_t, const uint8_t*> leafFor(const CdxTarget& target);
    // Reading a tree page as it lies in the store; Damaged when it contradicts itself.
    bool isLeafPage(const uint8_t* page, uint32_t offset) const;
    // The entry of an interior page whose child leads towards target.
    size_t childFor(const uint8_t* page, uint32_t offset, const CdxTarget& target) const;
    uint32_t childOf(const uint8_t* page, size_t index) const;
    const uint8_t* siblingLeaf(uint32_t offset, uint32_t from, size_t pointer);
    CdxHit hit(uint32_t leaf, size_t index, const uint8_t* entryKey, uint32_t recno,
               std::vector<uint8_t>& key) const;
    // An exclusive open's insert: the leaf changes in place in the store's
    // cache, neither decoded nor encoded anew. Returns whether the entry was
    // added, or nullopt (nothing changed) when the leaf must be decoded: it
    // is full, or its page is unusual.
    std::optional<bool> insertInPlace(std::span<const uint8_t> key, uint32_t recno);
    // Follows the interior pages to the leaf of `target`, searching them as
    // they lie in the store's cache (see cdx::Store::soleOwnerPage) instead
    // of decoding them, and notes the way in walked_. Returns the leaf's page.
    std::span<uint8_t, cdx::kPageSize> leafPage(const CdxTarget& target, uint32_t& offset);
    // Makes (key, recno), the new greatest entry of the leaf leafPage() last
    // reached, its bound in the interior pages above, as far up as it is the
    // greatest of theirs too.
    void raiseBounds(std::span<const uint8_t> key, uint32_t recno);
    void checkKey(std::span<const uint8_t> key) const;
    bool hasKey(std::span<const uint8_t> key);
    // `appending`: the node grew at the right end of its level, as with keys added in order.
    Change store(cdx::Node&& node, bool appending);
    // `sizer`: the measure of a leaf taken by store(); null for interior nodes.
    Change split(cdx::Node&& node, bool appending, const cdx::LeafSizer* sizer);
    Change unlink(const cdx::Node& node);
    // leafBytes: the packed size of a leaf when the caller measured it already.
    Change changeOf(const cdx::Node& node, std::optional<size_t> leafBytes = {}) const;
    void put(cdx::Node&& node);
    using Cache = std::unordered_map<uint32_t, std::shared_ptr<const cdx::Node>>;
    // The decoded-node cache, kept with a count of the bytes it holds.
    std::shared_ptr<const cdx::Node> remember(uint32_t offset, cdx::Node&& node);
    void forget(uint32_t offset);
    void forgetLeaf(uint32_t offset);
    Cache::iterator forget(Cache::iterator it);
    void forgetAll();
    void makeRoom();
    void setSibling(uint32_t page, bool leftPointer, uint32_t value);
    bool apply(cdx::Node& parent, size_t index, const Change& change) const;
    bool mergeAround(cdx::Node& parent, size_t index);
    bool mergeInto(cdx::Node& left, const cdx::Node& right);
    void propagate(const Path& path, Change change);
    void finishRoot(const Change& change);
    void setRoot(uint32_t offset);
    void bumpCounters();
    void collectPages(uint32_t offset, int depth, std::vector<uint32_t>& pages);
    void writeBulk(CdxKeyBatch& batch, std::vector<uint32_t>& pool);
    [[noreturn]] void damaged(uint32_t offset, const std::string& what) const;

    cdx::Store& store_;
    uint32_t header_;
    TagSpec spec_;
    cdx::KeyFormat format_;
    uint32_t root_ = cdx::kNone;
    uint32_t counter_ = 0;
    uint64_t epoch_ = 0;
    bool known_ = false;
    uint64_t generation_ = 0;
    Cache cache_;
    size_t cachedBytes_ = 0;
    size_t cachedLeaves_ = 0;
    // The interior pages leafPage() went through, root first, and the entry taken in each.
    std::vector<std::pair<uint32_t, size_t>> walked_;
};

}  // namespace xbase
