#include "xbase/cdx_store.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "xbase/error.h"

namespace xbase::cdx {

Store::Store(File file)
    : file_(std::move(file)),
      own_(kMaxSoleOwnerPages, [this](uint64_t number, const uint8_t* bytes) {
          file_.writeAt(number * kPageSize, {bytes, kPageSize});
      }) {}

void Store::damaged(uint32_t offset, const std::string& what) const {
    throw Error(ErrorCode::Damaged, "read index",
                path() + ": page at offset " + std::to_string(offset) + ": " + what, path());
}

void Store::checkPage(uint32_t offset, const char* what) const {
    if (offset % kPageSize != 0 || offset < kHeaderSize || uint64_t(offset) + kPageSize > size())
        damaged(offset, std::string(what) + " outside the file");
}

void Store::readPage(uint32_t offset, std::span<uint8_t> page) const {
    std::copy_n(this->page(offset), kPageSize, page.begin());
}

const uint8_t* Store::page(uint32_t offset) const {
    if (!soleOwner_) return sharedPage(offset);
    if (const uint8_t* cached = own_.find(offset / kPageSize)) return cached;
    checkPage(offset, "page");
    return ownPage(offset / kPageSize);
}

// Pages enter the cache only once read whole under the lock, so a read that
// fails leaves nothing behind; the page asked for goes in last, so that the
// others of its run cannot push it out. A full cache takes the page alone:
// the run's other pages would only push out pages in use. A page past the
// end of the file shows as a short read.
const uint8_t* Store::sharedPage(uint32_t offset) const {
    if (offset % kPageSize != 0 || offset < kHeaderSize) damaged(offset, "page outside the file");
    const uint64_t number = offset / kPageSize;
    if (const uint8_t* cached = shared_.find(number)) return cached;
    if (optimistic_) throw CacheMiss{};
    const bool room = shared_.size() + kSharedReadPages <= shared_.capacity();
    const uint64_t runPages = room ? kSharedReadPages : 1;
    const uint64_t first =
        std::max<uint64_t>(number / runPages * runPages, kHeaderSize / kPageSize);
    run_.resize(runPages * kPageSize);
    const size_t pages = file_.readAt(first * kPageSize, run_) / kPageSize;
    if (number >= first + pages) damaged(offset, "page outside the file");
    for (uint64_t p = first; p < first + pages; ++p) {
        if (p == number || shared_.contains(p)) continue;
        std::copy_n(run_.begin() + static_cast<std::ptrdiff_t>((p - first) * kPageSize), kPageSize,
                    shared_.insert(p, false));
    }
    uint8_t* slot = shared_.insert(number);
    std::copy_n(run_.begin() + static_cast<std::ptrdiff_t>((number - first) * kPageSize), kPageSize,
                slot);
    return slot;
}

void Store::writePage(uint32_t offset, std::span<const uint8_t> page) {
    write(offset, page.first(kPageSize));
}

void Store::readBytes(uint64_t offset, std::span<uint8_t> out, const char* what) const {
    read(offset, out, what);
}

void Store::writeBytes(uint64_t offset, std::span<const uint8_t> data) {
    write(offset, data);
}

void Store::readThrough(uint64_t offset, std::span<uint8_t> out) const {
    if (!soleOwner_) {
        read(offset, out, "index pages");
        return;
    }
    if (offset + out.size() > knownSize_)
        throw Error(ErrorCode::Damaged, "read",
                    path() + ": index pages at offset " + std::to_string(offset) +
                        " lie past the end of the file",
                    path());
    // Pages past the end of the file exist only in the cache.
    const size_t got = file_.readAt(offset, out);
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), 0);
    for (size_t done = 0; done < out.size(); done += kPageSize)
        if (const uint8_t* cached = own_.find((offset + done) / kPageSize))
            std::copy_n(cached, kPageSize, out.begin() + static_cast<std::ptrdiff_t>(done));
}

void Store::writeThrough(uint64_t offset, std::span<const uint8_t> data) {
    file_.writeAt(offset, data);
    for (size_t done = 0; done < data.size(); done += kPageSize) {
        // A shared open builds a new tag under the write lock: its cached
        // copies of the pages must hold the new bytes too, since its cache
        // stays trusted after its own change.
        if (uint8_t* copy = soleOwner_ ? nullptr : shared_.find((offset + done) / kPageSize)) {
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(done), kPageSize, copy);
            continue;
        }
        if (uint8_t* copy = own_.find((offset + done) / kPageSize)) {
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(done), kPageSize, copy);
            own_.markWritten((offset + done) / kPageSize);
        }
    }
    if (soleOwner_) knownSize_ = std::max(knownSize_, offset + data.size());
}

uint32_t Store::readLe32At(uint64_t offset) const {
    std::array<uint8_t, 4> b{};
    read(offset, b, "index pointer");
    return readLe32(b.data());
}

void Store::writeLe32At(uint64_t offset, uint32_t value) {
    std::array<uint8_t, 4> b{};
    writeLe32(b.data(), value);
    write(offset, b);
}

void Store::writeBe32At(uint64_t offset, uint32_t value) {
    std::array<uint8_t, 4> b{};
    writeBe32(b.data(), value);
    write(offset, b);
}

uint64_t Store::endOfPages() const {
    return (size() + kPageSize - 1) / kPageSize * kPageSize;
}

// ---------------------------------------------------------------- page cache

void Store::dropCachedPages() {
    if (!soleOwner_) shared_.clear();
}

void Store::setSoleOwner(bool sole) {
    if (!sole) flushWrites();
    own_.clear();
    shared_.clear();
    soleOwner_ = sole;
    knownSize_ = file_.size();
}

void Store::setSoleOwnerPageLimit(size_t pages) {
    flushWrites();
    own_.reset(std::max<size_t>(pages, 1));
}

uint64_t Store::size() const {
    return soleOwner_ ? knownSize_ : file_.size();
}

// An exclusive open caches every page it touches, pages past the end of the
// file included (they are being written). The page is read before it takes
// a slot, so a failed read leaves the cache as it was.
uint8_t* Store::ownPage(uint64_t number) const {
    if (uint8_t* cached = own_.find(number)) return cached;
    std::array<uint8_t, kPageSize> bytes{};
    if (number * kPageSize < knownSize_) file_.readAt(number * kPageSize, bytes);
    uint8_t* slot = own_.insert(number);
    std::copy(bytes.begin(), bytes.end(), slot);
    return slot;
}

void Store::read(uint64_t offset, std::span<uint8_t> out, const char* what) const {
    if (optimistic_) throw CacheMiss{};
    if (!soleOwner_) {
        file_.readExact(offset, out, what);
        return;
    }
    if (offset + out.size() > knownSize_)
        throw Error(ErrorCode::Damaged, "read",
                    path() + ": " + what + " at offset " + std::to_string(offset) +
                        " lies past the end of the file",
                    path());
    for (size_t done = 0; done < out.size();) {
        const uint64_t at = offset + done;
        const size_t within = static_cast<size_t>(at % kPageSize);
        const size_t n = std::min(out.size() - done, size_t{kPageSize} - within);
        const uint8_t* cached = ownPage(at / kPageSize);
        std::copy_n(cached + within, n, out.begin() + static_cast<std::ptrdiff_t>(done));
        done += n;
    }
}

// An exclusive open keeps changed pages in memory and writes them at the next
// flush, in file order; a shared open writes through at once and keeps its
// cached copies in step.
void Store::write(uint64_t offset, std::span<const uint8_t> data) {
    if (!soleOwner_) file_.writeAt(offset, data);
    for (size_t done = 0; done < data.size();) {
        const uint64_t at = offset + done;
        const size_t within = static_cast<size_t>(at % kPageSize);
        const size_t n = std::min(data.size() - done, size_t{kPageSize} - within);
        uint8_t* cached = nullptr;
        if (soleOwner_) {
            cached = ownPage(at / kPageSize);
            own_.markChanged(at / kPageSize);
        } else {
            cached = shared_.find(at / kPageSize);
        }
        if (cached)
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(done), n, cached + within);
        done += n;
    }
    if (soleOwner_) knownSize_ = std::max(knownSize_, offset + data.size());
}

void Store::flushWrites() {
    if (own_.changedCount() == 0) return;
    const std::vector<uint64_t> changed = own_.changedPages();
    std::vector<uint8_t> run;
    uint64_t runStart = 0;
    size_t runFirst = 0;  // index in changed of the run's first page
    // A page counts as written only once its run reached the file: after a
    // failed write the rest stay changed for the next flush.
    auto writeRun = [&](size_t end) {
        if (!run.empty()) file_.writeAt(runStart, run);
        for (size_t i = runFirst; i < end; ++i)
            own_.markWritten(changed[i]);
        run.clear();
        runFirst = end;
    };
    for (size_t i = 0; i < changed.size(); ++i) {
        const uint64_t page = changed[i];
        if (run.empty() || runStart + run.size() != page * kPageSize ||
            run.size() >= kMaxWriteRun) {
            writeRun(i);
            runStart = page * kPageSize;
        }
        const uint8_t* bytes = own_.find(page);
        run.insert(run.end(), bytes, bytes + kPageSize);
    }
    writeRun(changed.size());
}

std::span<uint8_t, kPageSize> Store::soleOwnerPage(uint32_t offset) {
    checkPage(offset, "page");
    handedOut_ = offset / kPageSize;
    uint8_t* bytes = ownPage(handedOut_);
    // Callers search the page from both ends at once (entries at the front,
    // keys packed at the back): asking for all its lines now lets the
    // memory fetch them together rather than one miss after another.
    for (size_t line = 0; line < kPageSize; line += 64)
        __builtin_prefetch(bytes + line);
    return std::span<uint8_t, kPageSize>(bytes, kPageSize);
}

void Store::pageChanged() {
    own_.markChanged(handedOut_);
}

uint32_t Store::allocatePage() {
    const uint32_t head = readLe32At(header::kFreeList);
    if (head != kFreeListEnd && head != kNone) {
        checkPage(head, "free page");
        writeLe32At(header::kFreeList, readLe32At(head));
        return head;
    }
    const uint64_t end = endOfPages();
    if (end + kPageSize > kIndexLockOffset)
        throw Error(ErrorCode::Overflow, "grow index", path() + ": index file is full", path());
    const std::array<uint8_t, kPageSize> zero{};
    write(end, zero);
    return static_cast<uint32_t>(end);
}

std::vector<uint32_t> Store::allocatePages(size_t count) {
    std::vector<uint32_t> pages;
    pages.reserve(count);
    std::unordered_set<uint32_t> seen;
    uint32_t head = readLe32At(header::kFreeList);
    while (pages.size() < count && head != kFreeListEnd && head != kNone) {
        checkPage(head, "free page");
        if (!seen.insert(head).second) damaged(head, "free list loops");
        pages.push_back(head);
        head = readLe32At(head);
    }
    writeLe32At(header::kFreeList, head == kNone ? kFreeListEnd : head);
    uint64_t end = endOfPages();
    if (end + (count - pages.size()) * kPageSize > kIndexLockOffset)
        throw Error(ErrorCode::Overflow, "grow index", path() + ": index file is full", path());
    while (pages.size() < count) {
        pages.push_back(static_cast<uint32_t>(end));
        end += kPageSize;
    }
    return pages;
}

uint64_t Store::freePageCount() const {
    std::unordered_set<uint32_t> seen;
    for (uint32_t head = readLe32At(header::kFreeList); head != kFreeListEnd && head != kNone;
         head = readLe32At(head)) {
        checkPage(head, "free page");
        if (!seen.insert(head).second) damaged(head, "free list loops");
    }
    return seen.size();
}

uint32_t Store::appendHeader() {
    const uint64_t end = endOfPages();
    if (end + kHeaderSize > kIndexLockOffset)
        throw Error(ErrorCode::Overflow, "grow index", path() + ": index file is full", path());
    const std::array<uint8_t, kHeaderSize> zero{};
    write(end, zero);
    return static_cast<uint32_t>(end);
}

void Store::freePage(uint32_t offset) {
    std::array<uint8_t, kPageSize> page{};
    writeLe32(page.data(), readLe32At(header::kFreeList));
    write(offset, page);
    writeLe32At(header::kFreeList, offset);
}

void Store::freePages(const std::vector<uint32_t>& offsets) {
    if (offsets.empty()) return;
    uint32_t next = readLe32At(header::kFreeList);
    std::array<uint8_t, kPageSize> page{};
    for (size_t i = offsets.size(); i-- > 0;) {
        writeLe32(page.data(), next);
        write(offsets[i], page);
        next = offsets[i];
    }
    writeLe32At(header::kFreeList, next);
}

void Store::observeDirectoryCounter(uint32_t value) {
    if (!counterSeen_ || value != expectedCounter_) {
        ++epoch_;
        if (!soleOwner_) shared_.clear();
    }
    expectedCounter_ = value;
    counterSeen_ = true;
}

uint32_t Store::readCounter() const {
    if (const uint8_t* mapped = file_.view(header::kCounter, 4)) return readBe32(mapped);
    std::array<uint8_t, 4> b{};
    file_.readExact(header::kCounter, b, "directory header");
    return readBe32(b.data());
}

void Store::beginLockedOperation() {
    cacheTrusted_ = counterSeen_ && readCounter() == expectedCounter_;
    if (!cacheTrusted_) shared_.clear();
}

bool Store::beginOptimisticRead() {
    if (soleOwner_ || !counterSeen_ || readCounter() != expectedCounter_) return false;
    cacheTrusted_ = optimistic_ = true;
    return true;
}

void Store::bumpDirectoryCounter() {
    ++expectedCounter_;
    writeBe32At(header::kCounter, expectedCounter_);
}

}  // namespace xbase::cdx
