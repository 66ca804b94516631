#include "xbase/cdx_store.h"

#include <algorithm>
#include <array>
#include <map>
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
    checkPage(offset, "page");
    read(offset, page.first(kPageSize), "index page");
}

void Store::writePage(uint32_t offset, std::span<const uint8_t> page) {
    write(offset, page.first(kPageSize));
}

void Store::readBytes(uint64_t offset, std::span<uint8_t> out, const char* what) const {
    read(offset, out, what);
}

void Store::writeBytes(uint64_t offset, std::span<const uint8_t> data) { write(offset, data); }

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

uint64_t Store::endOfPages() const { return (size() + kPageSize - 1) / kPageSize * kPageSize; }

// ---------------------------------------------------------------- write-back

void Store::setSoleOwner(bool sole) {
    if (!sole) flushWrites();
    soleOwner_ = sole;
    knownSize_ = file_.size();
}

uint64_t Store::size() const { return soleOwner_ ? knownSize_ : file_.size(); }

std::vector<uint8_t>& Store::pageImage(uint64_t page) {
    auto it = dirty_.find(page);
    if (it != dirty_.end()) return it->second;
    std::vector<uint8_t> image(kPageSize, 0);
    if (page * kPageSize < knownSize_) file_.readAt(page * kPageSize, image);
    return dirty_.emplace(page, std::move(image)).first->second;
}

void Store::read(uint64_t offset, std::span<uint8_t> out, const char* what) const {
    if (!soleOwner_ || dirty_.empty()) {
        file_.readExact(offset, out, what);
        return;
    }
    if (offset + out.size() > knownSize_)
        throw Error(ErrorCode::Damaged, "read",
                    path() + ": " + what + " at offset " + std::to_string(offset) +
                        " lies past the end of the file");
    for (size_t done = 0; done < out.size();) {
        const uint64_t at = offset + done;
        const uint64_t page = at / kPageSize;
        const size_t within = static_cast<size_t>(at % kPageSize);
        const size_t n = std::min(out.size() - done, size_t{kPageSize} - within);
        if (auto it = dirty_.find(page); it != dirty_.end()) {
            std::copy_n(it->second.begin() + static_cast<std::ptrdiff_t>(within), n, out.begin() + static_cast<std::ptrdiff_t>(done));
        } else {
            file_.readExact(at, out.subspan(done, n), what);
        }
        done += n;
    }
}

// An exclusive open keeps changed pages in memory and writes them at the next
// flush, in file order; a shared open writes through at once.
void Store::write(uint64_t offset, std::span<const uint8_t> data) {
    if (!soleOwner_) {
        file_.writeAt(offset, data);
        return;
    }
    for (size_t done = 0; done < data.size();) {
        const uint64_t at = offset + done;
        const size_t within = static_cast<size_t>(at % kPageSize);
        const size_t n = std::min(data.size() - done, size_t{kPageSize} - within);
        std::vector<uint8_t>& image = pageImage(at / kPageSize);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(done), n, image.begin() + static_cast<std::ptrdiff_t>(within));
        done += n;
    }
    knownSize_ = std::max(knownSize_, offset + data.size());
    if (dirty_.size() >= kMaxDirtyPages) flushWrites();
}

void Store::flushWrites() {
    std::vector<uint8_t> run;
    uint64_t runStart = 0;
    auto writeRun = [&] {
        if (!run.empty()) file_.writeAt(runStart, run);
        run.clear();
    };
    for (const auto& [page, image] : dirty_) {
        if (run.empty() || runStart + run.size() != page * kPageSize) {
            writeRun();
            runStart = page * kPageSize;
        }
        run.insert(run.end(), image.begin(), image.end());
    }
    writeRun();
    dirty_.clear();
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
    if (!counterSeen_ || value != expectedCounter_) ++epoch_;
    expectedCounter_ = value;
    counterSeen_ = true;
}

void Store::beginLockedOperation() {
    std::array<uint8_t, 4> b{};
    read(header::kCounter, b, "directory header");
    cacheTrusted_ = counterSeen_ && readBe32(b.data()) == expectedCounter_;
}

void Store::bumpDirectoryCounter() {
    ++expectedCounter_;
    writeBe32At(header::kCounter, expectedCounter_);
}

}  // namespace xbase::cdx
