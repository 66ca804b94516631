#include "xbase/cdx_leaf_reader.h"

#include <cstring>

#include "xbase/error.h"

namespace xbase::cdx {
namespace {

uint64_t lowMask(uint32_t bits) {
    return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
}

}  // namespace

void LeafReader::damaged(const std::string& what) const {
    throw Error(ErrorCode::Damaged, "read index page",
                fileName_ + ": page at offset " + std::to_string(offset_) + ": " + what);
}

LeafReader::LeafReader(const uint8_t* page, uint32_t offset, KeyFormat format,
                       const std::string& fileName)
    : page_(page),
      offset_(offset),
      format_(format),
      fileName_(fileName),
      count_(readLe16(page + node::kKeyCount)),
      recordBits_(page[leaf::kRecordBits]),
      dupBits_(page[leaf::kDupBits]),
      trailBits_(page[leaf::kTrailBits]),
      entryBytes_(page[leaf::kEntryBytes]) {
    if (format.keyLength == 0 || format.keyLength > kMaxKeyLength) damaged("impossible key length");
    if (entryBytes_ == 0 || entryBytes_ > leaf::kMaxEntryBytes ||
        recordBits_ > leaf::kMaxRecordBits || dupBits_ > 16 || trailBits_ > 16 ||
        recordBits_ + dupBits_ + trailBits_ > 8 * entryBytes_)
        damaged("impossible leaf bit widths");
    if (count_ * entryBytes_ > leaf::kSpace) damaged("leaf key count " + std::to_string(count_));
    if (count_ == 0 && !(readLe16(page + node::kAttributes) & node::kRootBit))
        damaged("empty leaf below the root");
}

bool LeafReader::next() {
    if (read_ == count_) return false;
    const uint16_t klen = format_.keyLength;
    uint64_t v = 0;
    const uint8_t* e = page_ + leaf::kEntries + read_ * entryBytes_;
    for (uint32_t b = 0; b < entryBytes_; ++b)
        v |= uint64_t(e[b]) << (8 * b);
    const uint32_t recno = static_cast<uint32_t>(v & lowMask(recordBits_));
    const size_t dup = (v >> recordBits_) & lowMask(dupBits_);
    const size_t trail = (v >> (recordBits_ + dupBits_)) & lowMask(trailBits_);
    if (dup + trail > klen || (read_ == 0 && dup > 0))
        damaged("leaf entry " + std::to_string(read_) + " out of range");
    const size_t stored = klen - dup - trail;
    if (keyEnd_ < leaf::kEntries + count_ * entryBytes_ + stored)
        damaged("leaf keys overlap the entries");
    keyEnd_ -= stored;
    const uint8_t* previous = keys_[read_ % 2].data();
    uint8_t* key = keys_[(read_ + 1) % 2].data();
    if (dup > 0) std::memcpy(key, previous, dup);
    std::memcpy(key + dup, page_ + keyEnd_, stored);
    std::memset(key + dup + stored, format_.fill, trail);
    // The first dup bytes are the previous key's: order shows in the rest.
    if (read_ > 0) {
        const int c = std::memcmp(previous + dup, key + dup, klen - dup);
        if (c > 0 || (c == 0 && recno_[read_ % 2] >= recno))
            damaged("keys out of order at entry " + std::to_string(read_));
    }
    ++read_;
    recno_[read_ % 2] = recno;
    return true;
}

bool LeafReader::readToEnd() {
    while (next()) {
    }
    return count_ > 0;
}

}  // namespace xbase::cdx
