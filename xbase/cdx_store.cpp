#include "xbase/cdx_store.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "xbase/error.h"

namespace xbase::cdx {

void Store::damaged(uint32_t offset, const std::string& what) const {
    throw Error(ErrorCode::Damaged, "read index",
                path() + ": page at offset " + std::to_string(offset) + ": " + what);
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
    if (auto it = pages_.find(offset / kPageSize); it != pages_.end())
        return it->second.bytes.data();
    checkPage(offset, "page");
    return cachedPage(offset / kPageSize).bytes.data();
}

// Pages enter the cache only once read whole under the lock, so a read that
// fails leaves nothing behind; the page asked for goes in last, so that the
// others of its run cannot push it out.
const uint8_t* Store::sharedPage(uint32_t offset) const {
    if (offset % kPageSize != 0) damaged(offset, "page outside the file");
    const uint64_t number = offset / kPageSize;
    if (const uint8_t* cached = shared_.find(number)) return cached;
    if (optimistic_) throw CacheMiss{};
    checkPage(offset, "page");
    const uint64_t first =
        std::max<uint64_t>(number / kSharedReadPages * kSharedReadPages, kHeaderSize / kPageSize);
    run_.resize(kSharedReadPages * kPageSize);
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
                        " lie past the end of the file");
    // Pages past the end of the file exist only in the cache.
    const size_t got = file_.readAt(offset, out);
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), 0);
    for (size_t done = 0; done < out.size(); done += kPageSize)
        if (auto it = pages_.find((offset + done) / kPageSize); it != pages_.end())
            std::copy(it->second.bytes.begin(), it->second.bytes.end(),
                      out.begin() + static_cast<std::ptrdiff_t>(done));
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
        const auto it = pages_.find((offset + done) / kPageSize);
        if (it == pages_.end()) continue;
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(done), kPageSize,
                    it->second.bytes.begin());
        if (it->second.dirty) --dirtyPages_;
        it->second.dirty = false;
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
    pages_.clear();
    shared_.clear();
    handedOut_ = nullptr;
    soleOwner_ = sole;
    knownSize_ = file_.size();
}

uint64_t Store::size() const {
    return soleOwner_ ? knownSize_ : file_.size();
}

// Lets go of half the cached pages once the cache is full, after writing the
// changed ones.
void Store::makeRoom() const {
    if (pages_.size() < soleOwnerPageLimit_) return;
    const_cast<Store*>(this)->flushWrites();
    handedOut_ = nullptr;
    bool drop = false;
    for (auto it = pages_.begin(); it != pages_.end();) {
        it = (drop = !drop) ? pages_.erase(it) : std::next(it);
    }
}

// An exclusive open caches every page it touches, pages past the end of the
// file included (they are being written).
Store::CachedPage& Store::cachedPage(uint64_t page) const {
    if (auto it = pages_.find(page); it != pages_.end()) return it->second;
    makeRoom();
    CachedPage& cached = pages_[page];
    cached.bytes.fill(0);
    if (page * kPageSize < knownSize_) file_.readAt(page * kPageSize, cached.bytes);
    return cached;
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
                        " lies past the end of the file");
    for (size_t done = 0; done < out.size();) {
        const uint64_t at = offset + done;
        const size_t within = static_cast<size_t>(at % kPageSize);
        const size_t n = std::min(out.size() - done, size_t{kPageSize} - within);
        const CachedPage& cached = cachedPage(at / kPageSize);
        std::copy_n(cached.bytes.begin() + static_cast<std::ptrdiff_t>(within), n,
                    out.begin() + static_cast<std::ptrdiff_t>(done));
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
            CachedPage& page = cachedPage(at / kPageSize);
            dirtyPages_ += page.dirty ? 0 : 1;
            page.dirty = true;
            cached = page.bytes.data();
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
    if (dirtyPages_ == 0) return;
    std::vector<uint64_t> dirty;
    for (const auto& [page, cached] : pages_)
        if (cached.dirty) dirty.push_back(page);
    std::sort(dirty.begin(), dirty.end());
    std::vector<uint8_t> run;
    uint64_t runStart = 0;
    size_t runFirst = 0;  // index in dirty of the run's first page
    // A page counts as written only once its run reached the file: after a
    // failed write the rest stay changed for the next flush.
    auto writeRun = [&](size_t end) {
        if (!run.empty()) file_.writeAt(runStart, run);
        for (size_t i = runFirst; i < end; ++i)
            pages_[dirty[i]].dirty = false;
        dirtyPages_ -= end - runFirst;
        run.clear();
        runFirst = end;
    };
    for (size_t i = 0; i < dirty.size(); ++i) {
        const uint64_t page = dirty[i];
        if (run.empty() || runStart + run.size() != page * kPageSize ||
            run.size() >= kMaxWriteRun) {
            writeRun(i);
            runStart = page * kPageSize;
        }
        const CachedPage& cached = pages_[page];
        run.insert(run.end(), cached.bytes.begin(), cached.bytes.end());
    }
    writeRun(dirty.size());
}

std::span<uint8_t, kPageSize> Store::soleOwnerPage(uint32_t offset) {
    checkPage(offset, "page");
    handedOut_ = &cachedPage(offset / kPageSize);
    // Callers search the page from both ends at once (entries at the front,
    // keys packed at the back): asking for all its lines now lets the
    // memory fetch them together rather than one miss after another.
    for (size_t line = 0; line < kPageSize; line += 64)
        __builtin_prefetch(handedOut_->bytes.data() + line);
    return std::span<uint8_t, kPageSize>(handedOut_->bytes);
}

void Store::pageChanged() {
    dirtyPages_ += handedOut_->dirty ? 0 : 1;
    handedOut_->dirty = true;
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
        throw Error(ErrorCode::Overflow, "grow index", path() + ": index file is full");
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
        throw Error(ErrorCode::Overflow, "grow index", path() + ": index file is full");
    while (pages.size() < count) {
        pages.push_back(static_cast<uint32_t>(end));
        end += kPageSize;
    }
    return pages;
}

uint32_t Store::appendHeader() {
    const uint64_t end = endOfPages();
    if (end + kHeaderSize > kIndexLockOffset)
        throw Error(ErrorCode::Overflow, "grow index", path() + ": index file is full");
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
