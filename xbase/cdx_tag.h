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
    // Leaves the tag empty: one root leaf, the other pages freed.
    void clear();

    // Cursor and verification support.
    // Re-reads the counters; returns a number that changes whenever cached positions may be stale.
    uint64_t refresh();
    CdxLeafPosition seek(const CdxTarget& target);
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
    void checkKey(std::span<const uint8_t> key) const;
    bool hasKey(std::span<const uint8_t> key);
    // `appending`: the node grew at the right end of its level, as with keys added in order.
    Change store(cdx::Node&& node, bool appending);
    Change split(cdx::Node&& node, bool appending);
    Change unlink(const cdx::Node& node);
    // leafBytes: the packed size of a leaf when the caller measured it already.
    Change changeOf(const cdx::Node& node, std::optional<size_t> leafBytes = {}) const;
    void put(cdx::Node&& node);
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
    std::unordered_map<uint32_t, std::shared_ptr<const cdx::Node>> cache_;
};

}  // namespace xbase
