#include "xbase/fpt_memo.h"

#include <algorithm>
#include <array>
#include <vector>

#include "xbase/byte_order.h"
#include "xbase/error.h"

namespace xbase {
namespace {

constexpr uint32_t kTextType = 1;
constexpr uint32_t kEntryHeader = 8;
constexpr uint64_t kMemoLockOffset = 0;

}  // namespace

void FptMemo::create(const std::string& path) {
    File f = File::create(path);
    std::vector<uint8_t> header(kHeaderSize, 0);
    writeBe32(header.data(), kHeaderSize / kBlockSize);
    writeBe16(header.data() + 6, kBlockSize);
    f.writeAt(0, header);
}

FptMemo FptMemo::open(File file) {
    std::array<uint8_t, 8> h{};
    file.readExact(0, h, "memo header");
    FptMemo memo(std::move(file));
    memo.blockSize_ = readBe16(h.data() + 6);
    if (memo.blockSize_ == 0)
        throw Error(ErrorCode::Damaged, "open", memo.file_.path() + ": memo block size is 0",
                    memo.file_.path());
    return memo;
}

uint32_t FptMemo::blocksFor(uint64_t bytes) const {
    return static_cast<uint32_t>((kEntryHeader + bytes + blockSize_ - 1) / blockSize_);
}

uint32_t FptMemo::nextFreeBlock() const {
    std::array<uint8_t, 4> b{};
    file_.readExact(0, b, "memo header");
    const uint32_t fromHeader = readBe32(b.data());
    // Never trust a header that points inside the header or before the data's end.
    const auto firstData = static_cast<uint32_t>((kHeaderSize + blockSize_ - 1) / blockSize_);
    const auto atEnd = static_cast<uint32_t>((file_.size() + blockSize_ - 1) / blockSize_);
    return std::max({fromHeader, firstData, atEnd});
}

std::string FptMemo::read(uint32_t block) const {
    if (block == 0) return {};
    const uint64_t offset = static_cast<uint64_t>(block) * blockSize_;
    const uint64_t size = file_.size();
    if (offset < kHeaderSize || offset + kEntryHeader > size)
        throw Error(
            ErrorCode::Damaged, "memo read",
            file_.path() + ": memo block " + std::to_string(block) + " lies outside the file",
            file_.path());
    std::array<uint8_t, kEntryHeader> h{};
    file_.readExact(offset, h, "memo entry");
    const uint32_t length = readBe32(h.data() + 4);
    if (offset + kEntryHeader + length > size)
        throw Error(ErrorCode::Damaged, "memo read",
                    file_.path() + ": memo at block " + std::to_string(block) +
                        " runs past the end of the file",
                    file_.path());
    std::string text(length, '\0');
    file_.readExact(offset + kEntryHeader, {reinterpret_cast<uint8_t*>(text.data()), text.size()},
                    "memo text");
    return text;
}

uint32_t FptMemo::append(const std::string& text, int lockTimeoutMs) {
    if (!file_.lock(kMemoLockOffset, 1, true, lockTimeoutMs))
        throw Error(ErrorCode::LockFailed, "memo write", file_.path() + ": memo file is locked",
                    file_.path());
    try {
        const uint32_t block = nextFreeBlock();
        const uint32_t blocks = blocksFor(text.size());
        std::vector<uint8_t> entry(static_cast<size_t>(blocks) * blockSize_, 0);
        writeBe32(entry.data(), kTextType);
        writeBe32(entry.data() + 4, static_cast<uint32_t>(text.size()));
        std::copy(text.begin(), text.end(), entry.begin() + kEntryHeader);
        file_.writeAt(static_cast<uint64_t>(block) * blockSize_, entry);
        std::array<uint8_t, 4> next{};
        writeBe32(next.data(), block + blocks);
        file_.writeAt(0, next);
        file_.unlock(kMemoLockOffset, 1);
        return block;
    } catch (...) {
        file_.unlock(kMemoLockOffset, 1);
        throw;
    }
}

}  // namespace xbase
