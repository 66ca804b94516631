#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "xbase/cdx_format.h"
#include "xbase/cdx_page_cache.h"
#include "xbase/file.h"

namespace xbase::cdx {

// The pages of one index file: reading them with bounds checks, writing them,
// and handing out and taking back pages through the file's free list, whose
// head lives in the directory header. REQUIRES for every change: the caller
// holds the index write lock.
class Store {
  public:
    explicit Store(File file);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    File& file() { return file_; }
    const std::string& path() const { return file_.path(); }

    // Throws Damaged unless `offset` is a whole page inside the file, past the directory header.
    void checkPage(uint32_t offset, const char* what) const;
    void readPage(uint32_t offset, std::span<uint8_t> page) const;
    // The kPageSize bytes of the page at `offset`, read through the cache
    // (Damaged for an offset that is not a page of the file). The pointer
    // holds until the next call on the store that reads or writes a page.
    const uint8_t* page(uint32_t offset) const;
    void writePage(uint32_t offset, std::span<const uint8_t> page);
    void readBytes(uint64_t offset, std::span<uint8_t> out, const char* what) const;
    void writeBytes(uint64_t offset, std::span<const uint8_t> data);
    // Whole pages with one call each way, for the long runs a rebuild reads
    // and writes, past the cache: a read sees the cached pages (changed ones
    // included) over the file without caching the others; a write goes to
    // the file at once and leaves cached copies holding the new bytes, as
    // written. REQUIRES: offset and size are multiples of kPageSize.
    void readThrough(uint64_t offset, std::span<uint8_t> out) const;
    void writeThrough(uint64_t offset, std::span<const uint8_t> data);
    uint32_t readLe32At(uint64_t offset) const;
    void writeLe32At(uint64_t offset, uint32_t value);
    void writeBe32At(uint64_t offset, uint32_t value);

    // A page for a node: the head of the free list, else a new page at the end.
    uint32_t allocatePage();
    // `count` pages: free ones first, then a run at the end of the file that
    // the caller must write in full.
    std::vector<uint32_t> allocatePages(size_t count);
    // Two fresh pages at the end, so tag headers keep ascending in creation order.
    uint32_t appendHeader();
    void freePage(uint32_t offset);
    // Frees many pages with one update of the list head.
    void freePages(const std::vector<uint32_t>& offsets);
    // Pages of the file in all, and those on the free list. Throws Damaged
    // when the list leaves the file or loops.
    uint64_t pageCount() const { return endOfPages() / kPageSize; }
    uint64_t freePageCount() const;

    // The directory header's update counter is shared by every tag of the
    // file. The store tells changes made through it from changes made by
    // other handles: epoch() moves only when a value it did not write shows up.
    // A value it did not expect also drops the cached pages of a shared open.
    void observeDirectoryCounter(uint32_t value);
    // For a tag that found its own counter or root moved: another handle
    // changed pages the cache may hold.
    void dropCachedPages();
    void bumpDirectoryCounter();
    uint64_t epoch() const { return epoch_; }
    // A file opened exclusively changes only through this store, so cached
    // pages stay good without re-reading the counters; changed pages stay in
    // memory until flushWrites().
    void setSoleOwner(bool sole);
    bool soleOwner() const { return soleOwner_; }
    // How many pages a shared open keeps (kMaxSharedPages unless set; one at least).
    void setSharedPageLimit(size_t pages) { shared_.reset(std::max<size_t>(pages, 1)); }
    // Writes the pages an exclusive open kept in memory.
    void flushWrites();
    // REQUIRES: soleOwner(). The cached copy of a page, read in if need be,
    // to read or change in place; valid until the next call of this store.
    std::span<uint8_t, kPageSize> soleOwnerPage(uint32_t offset);
    // Marks the page soleOwnerPage() last handed out as changed, to be
    // written. REQUIRES: no other call of this store since.
    void pageChanged();
    // How many pages an exclusive open keeps before it writes the changed
    // ones and lets half of all go (kMaxSoleOwnerPages unless set).
    void setSoleOwnerPageLimit(size_t pages);
    // Around one operation under the index lock of a shared open: when the
    // directory counter shows no change since we last looked, every cached
    // page is still good and the tags need not re-read their headers;
    // otherwise the cached pages go.
    void beginLockedOperation();
    // A read of a shared open without the index lock, answered from cached
    // pages only. Every writer holds the exclusive index lock and moves the
    // directory counter when its change is complete. So while the counter
    // still shows the value we last saw or wrote under the lock, every page
    // we cached then is the page of the last complete change: a change in
    // progress has not moved the counter, and a reader that does not see it
    // is merely ordered before it, as if it had taken the lock first. Pages
    // a writer is still changing are never read, since a read the cache
    // cannot answer throws CacheMiss and the caller starts over under the
    // lock. False (and nothing begun) when the counter moved.
    bool beginOptimisticRead();
    void endLockedOperation() { cacheTrusted_ = optimistic_ = false; }
    bool cacheTrusted() const { return soleOwner_ || cacheTrusted_; }
    // The file's size, counting pages not yet written.
    uint64_t size() const;

    struct CacheMiss {};

    [[noreturn]] void damaged(uint32_t offset, const std::string& what) const;

  private:
    // A shared open keeps up to 32 MB of pages: the whole index of a table
    // of a few million records, so that reads seldom need the index lock.
    static constexpr size_t kMaxSharedPages = 65536;
    // A page missing from a shared open's cache comes with the others of its
    // run: a tree written in order keeps its pages side by side, so a cold
    // cache warms in a few reads instead of one (and one wait for the lock)
    // per page.
    static constexpr size_t kSharedReadPages = 128;
    // An exclusive open keeps up to 32 MB of pages, enough for the whole
    // index of a table of a million records, since it changes leaves in place
    // in this cache and a page let go must be read again at the next change.
    // A changed page is written when it is let go.
    static constexpr size_t kMaxSoleOwnerPages = 65536;
    // Changed pages go out in runs of at most this many bytes.
    static constexpr size_t kMaxWriteRun = 256 * 1024;
    uint64_t endOfPages() const;
    uint32_t readCounter() const;
    void read(uint64_t offset, std::span<uint8_t> out, const char* what) const;
    void write(uint64_t offset, std::span<const uint8_t> data);
    uint8_t* ownPage(uint64_t number) const;
    const uint8_t* sharedPage(uint32_t offset) const;

    File file_;
    uint32_t expectedCounter_ = 0;
    bool counterSeen_ = false;
    uint64_t epoch_ = 0;
    bool soleOwner_ = false;
    bool cacheTrusted_ = false;
    bool optimistic_ = false;
    uint64_t knownSize_ = 0;
    uint64_t handedOut_ = 0;  // the page soleOwnerPage() last handed out
    // An exclusive open's pages, changed ones included; a changed page that
    // must go is written first.
    mutable PageCache own_;
    // A shared open's copies of pages as they were when last read under the
    // index lock; what an optimistic read may use.
    mutable PageCache shared_{kMaxSharedPages};
    mutable std::vector<uint8_t> run_;
};

}  // namespace xbase::cdx
