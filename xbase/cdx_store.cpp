#include "xbase/cdx_store.h"

#include <array>
#include <unordered_set>

#include "xbase/error.h"

namespace xbase::cdx {

void Store::damaged(uint32_t offset, const std::string& what) const {
    throw Error(ErrorCode::Damaged, "read index",
                path() + ": page at offset " + std::to_string(offset) + ": " + what);
}

void Store::checkPage(uint32_t offset, const char* what) const {
    if (offset % kPageSize != 0 || offset < kHeaderSize ||
        uint64_t(offset) + kPageSize > file_.size())
        damaged(offset, std::string(what) + " outside the file");
}

void Store::readPage(uint32_t offset, std::span<uint8_t> page) const {
    checkPage(offset, "page");
    file_.readExact(offset, page.first(kPageSize), "index page");
}

void Store::writePage(uint32_t offset, std::span<const uint8_t> page) {
    file_.writeAt(offset, page.first(kPageSize));
}

void Store::readBytes(uint64_t offset, std::span<uint8_t> out, const char* what) const {
    file_.readExact(offset, out, what);
}

void Store::writeBytes(uint64_t offset, std::span<const uint8_t> data) {
    file_.writeAt(offset, data);
}

uint32_t Store::readLe32At(uint64_t offset) const {
    std::array<uint8_t, 4> b{};
    file_.readExact(offset, b, "index pointer");
    return readLe32(b.data());
}

void Store::writeLe32At(uint64_t offset, uint32_t value) {
    std::array<uint8_t, 4> b{};
    writeLe32(b.data(), value);
    file_.writeAt(offset, b);
}

void Store::writeBe32At(uint64_t offset, uint32_t value) {
    std::array<uint8_t, 4> b{};
    writeBe32(b.data(), value);
    file_.writeAt(offset, b);
}

uint64_t Store::endOfPages() const {
    return (file_.size() + kPageSize - 1) / kPageSize * kPageSize;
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
    file_.writeAt(end, zero);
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
    file_.writeAt(end, zero);
    return static_cast<uint32_t>(end);
}

void Store::freePage(uint32_t offset) {
    std::array<uint8_t, kPageSize> page{};
    writeLe32(page.data(), readLe32At(header::kFreeList));
    file_.writeAt(offset, page);
    writeLe32At(header::kFreeList, offset);
}

void Store::freePages(const std::vector<uint32_t>& offsets) {
    if (offsets.empty()) return;
    uint32_t next = readLe32At(header::kFreeList);
    std::array<uint8_t, kPageSize> page{};
    for (size_t i = offsets.size(); i-- > 0;) {
        writeLe32(page.data(), next);
        file_.writeAt(offsets[i], page);
        next = offsets[i];
    }
    writeLe32At(header::kFreeList, next);
}

void Store::observeDirectoryCounter(uint32_t value) {
    if (!counterSeen_ || value != expectedCounter_) ++epoch_;
    expectedCounter_ = value;
    counterSeen_ = true;
}

void Store::bumpDirectoryCounter() {
    ++expectedCounter_;
    writeBe32At(header::kCounter, expectedCounter_);
}

}  // namespace xbase::cdx
