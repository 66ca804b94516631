#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/cdx_store.h"
#include "xbase/cdx_tag.h"
#include "xbase/file.h"

namespace xbase {

// A compound index file: a directory of tags, each a tree of its own, in one
// file of 512-byte pages. Tags are numbered in creation order (ascending
// header offset). REQUIRES: the caller holds the index lock around every
// call (lockRead to read, lockWrite to change); this class takes none itself.
class CdxIndex {
  public:
    CdxIndex(CdxIndex&&) noexcept;
    CdxIndex& operator=(CdxIndex&&) noexcept;
    ~CdxIndex();

    // A new file holding an empty directory, opened exclusively.
    static CdxIndex create(const std::string& path);
    // Reads the directory of an open file; throws Damaged for a file that is
    // not a compound index or whose directory contradicts itself.
    static CdxIndex open(File file);

    // Both re-read the directory first when another handle may have added tags.
    size_t tagCount();
    CdxTag* findTag(std::string_view name);  // any letter case; null when absent
    CdxTag& tag(size_t i) { return *tags_.at(i); }
    // An empty tag after the existing ones. Throws Overflow when the name or
    // the expressions do not fit, Type for a bad key length, InUse for a name taken.
    CdxTag& addTag(TagSpec spec);
    // Re-reads the directory if it changed; returns true when tags appeared.
    bool refreshTags();

    File& file() { return store_->file(); }
    // Pages of the file in all, and those on its free list.
    uint64_t pageCount() const { return store_->pageCount(); }
    uint64_t freePageCount() const { return store_->freePageCount(); }
    // Set when the file is opened exclusively: no other handle can change it.
    void setSoleOwner(bool sole) { store_->setSoleOwner(sole); }
    // Bounds the pages a shared open keeps in memory.
    void setSharedPageLimit(size_t pages) { store_->setSharedPageLimit(pages); }
    // Writes what an exclusive open kept in memory.
    void flushWrites() { store_->flushWrites(); }
    const std::string& path() const { return store_->path(); }

    // The index lock at 0x7FFFFFFE: shared to read, exclusive to change.
    bool lockRead(int timeoutMs);
    bool lockWrite(int timeoutMs);
    void unlock();
    // A read without the lock, from cached pages alone (see
    // cdx::Store::beginOptimisticRead); false when it cannot be tried.
    bool beginOptimisticRead() { return store_->beginOptimisticRead(); }
    void endOptimisticRead() { store_->endLockedOperation(); }

  private:
    explicit CdxIndex(std::unique_ptr<cdx::Store> store);
    TagSpec readTagSpec(uint32_t headerOffset, std::string name) const;

    std::unique_ptr<cdx::Store> store_;
    std::unique_ptr<CdxTag> directory_;
    std::vector<std::unique_ptr<CdxTag>> tags_;
    uint64_t directoryGeneration_ = 0;
    bool listed_ = false;
};

}  // namespace xbase
