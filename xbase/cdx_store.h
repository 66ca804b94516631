#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "xbase/cdx_format.h"
#include "xbase/file.h"

namespace xbase::cdx {

// The pages of one index file: reading them with bounds checks, writing them,
// and handing out and taking back pages through the file's free list, whose
// head lives in the directory header. REQUIRES for every change: the caller
// holds the index write lock.
class Store {
  public:
    explicit Store(File file) : file_(std::move(file)) {}

    File& file() { return file_; }
    const std::string& path() const { return file_.path(); }

    // Throws Damaged unless `offset` is a whole page inside the file, past the directory header.
    void checkPage(uint32_t offset, const char* what) const;
    void readPage(uint32_t offset, std::span<uint8_t> page) const;
    void writePage(uint32_t offset, std::span<const uint8_t> page);
    void readBytes(uint64_t offset, std::span<uint8_t> out, const char* what) const;
    void writeBytes(uint64_t offset, std::span<const uint8_t> data);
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

    // The directory header's update counter is shared by every tag of the
    // file. The store tells changes made through it from changes made by
    // other handles: epoch() moves only when a value it did not write shows up.
    void observeDirectoryCounter(uint32_t value);
    void bumpDirectoryCounter();
    uint64_t epoch() const { return epoch_; }
    // A file opened exclusively changes only through this store, so cached
    // pages stay good without re-reading the counters.
    // It also keeps changed pages in memory until flushWrites().
    void setSoleOwner(bool sole);
    bool soleOwner() const { return soleOwner_; }
    // Writes the pages an exclusive open kept in memory.
    void flushWrites();
    // Around one operation under the index lock of a shared open: when the
    // directory counter shows no change since we last looked, every cached
    // page is still good and the tags need not re-read their headers.
    void beginLockedOperation();
    void endLockedOperation() { cacheTrusted_ = false; }
    bool cacheTrusted() const { return soleOwner_ || cacheTrusted_; }
    // The file's size, counting pages not yet written.
    uint64_t size() const;

    [[noreturn]] void damaged(uint32_t offset, const std::string& what) const;

  private:
    static constexpr size_t kMaxDirtyPages = 16384;  // 8 MB
    uint64_t endOfPages() const;
    void read(uint64_t offset, std::span<uint8_t> out, const char* what) const;
    void write(uint64_t offset, std::span<const uint8_t> data);
    std::vector<uint8_t>& pageImage(uint64_t page);

    File file_;
    uint32_t expectedCounter_ = 0;
    bool counterSeen_ = false;
    uint64_t epoch_ = 0;
    bool soleOwner_ = false;
    bool cacheTrusted_ = false;
    uint64_t knownSize_ = 0;
    std::map<uint64_t, std::vector<uint8_t>> dirty_;
};

}  // namespace xbase::cdx
