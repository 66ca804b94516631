/*
 * Walks a compact leaf page entry by entry without building a Node. Each entry at the front of the
 * page packs a record number, a count of leading bytes shared with the previous key and a count of
 * trailing fill bytes. The stored middle bytes of each key are packed downward from the page's
 * end. The constructor checks the header widths and key count once. next() then rebuilds each key
 * in key_, reusing the prefix the previous key left there, and checks the new key's order before
 * overwriting that key.
 */
#include "xbase/cdx_leaf_reader.h"

#include <cstring>

#include "xbase/error.h"

namespace xbase::cdx {
namespace {}  // namespace

void LeafReader::damaged(const std::string& what) const {
    throw Error(ErrorCode::Damaged, "read index page",
                fileName_ + ": page at offset " + std::to_string(offset_) + ": " + what, fileName_);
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
    // These are the same header checks decodeNode applies, so a page this reader accepts is one
    // decodeNode would not reject for its widths or count.
    if (format.keyLength == 0 || format.keyLength > kMaxKeyLength) damaged("impossible key length");
    if (entryBytes_ == 0 || entryBytes_ > leaf::kMaxEntryBytes ||
        recordBits_ > leaf::kMaxRecordBits || dupBits_ > 16 || trailBits_ > 16 ||
        recordBits_ + dupBits_ + trailBits_ > 8 * entryBytes_)
        damaged("impossible leaf bit widths");
    if (count_ * entryBytes_ > leaf::kSpace) damaged("leaf key count " + std::to_string(count_));
    if (count_ == 0 && !(readLe16(page + node::kAttributes) & node::kRootBit))
        damaged("empty leaf below the root");
    // The masks are computed once here, so next() only shifts and masks. A width of 0 gives mask
    // 0, so that field always reads as zero.
    recordMask_ = lowMask(recordBits_);
    dupMask_ = lowMask(dupBits_);
    trailMask_ = lowMask(trailBits_);
    // The entry array ends here; stored key bytes must never reach below it.
    entriesEnd_ = leaf::kEntries + count_ * entryBytes_;
}

// Entries of up to four bytes (as writers make them) load at once when the
// page holds four bytes there.
uint64_t LeafReader::entryBits(size_t i) const {
    const uint8_t* e = page_ + leaf::kEntries + i * entryBytes_;
    // A single 4-byte load reads past a short entry; the mask drops the extra bytes (3-byte
    // entries keep v & 0xFFFFFF). The bound check keeps the load inside the page for entries near
    // its end.
    if (entryBytes_ <= 4 && e + 4 <= page_ + kPageSize)
        return readLe32(e) & lowMask(8 * entryBytes_);
    uint64_t v = 0;
    for (uint32_t b = 0; b < entryBytes_; ++b)
        v |= uint64_t(e[b]) << (8 * b);
    return v;
}

// An entry shares its first dup bytes with the previous key, which the key
// buffer still holds: the order of the two shows in the bytes after those.
void LeafReader::checkOrder(const uint8_t* stored, size_t storedLength, size_t dup,
                            uint32_t recno) const {
    // The new key's first dup bytes equal those of the previous key, so comparing from dup decides
    // the order. Past the stored bytes the new key is fill, so fill is compared against the
    // previous key's remaining bytes.
    int c = std::memcmp(stored, key_.data() + dup, storedLength);
    for (size_t i = dup + storedLength; c == 0 && i < format_.keyLength; ++i)
        c = int{format_.fill} - int{key_[i]};
    // Equal keys must have strictly rising record numbers; an equal pair counts as damage.
    if (c < 0 || (c == 0 && recno <= recno_))
        damaged("keys out of order at entry " + std::to_string(read_));
}

bool LeafReader::next() {
    if (read_ == count_) return false;
    const uint16_t klen = format_.keyLength;
    const uint64_t v = entryBits(read_);
    const uint32_t recno = static_cast<uint32_t>(v & recordMask_);
    const size_t dup = (v >> recordBits_) & dupMask_;
    const size_t trail = (v >> (recordBits_ + dupBits_)) & trailMask_;
    if (dup + trail > klen || (read_ == 0 && dup > 0))
        damaged("leaf entry " + std::to_string(read_) + " out of range");
    const size_t stored = klen - dup - trail;
    // The check comes before the subtraction, so keyEnd_ cannot wrap below zero.
    if (keyEnd_ < entriesEnd_ + stored) damaged("leaf keys overlap the entries");
    keyEnd_ -= stored;
    // Ordering must be checked before the memcpy, because key_ still holds the previous key that
    // the comparison needs.
    if (read_ > 0) checkOrder(page_ + keyEnd_, stored, dup, recno);
    std::memcpy(key_.data() + dup, page_ + keyEnd_, stored);
    std::memset(key_.data() + dup + stored, format_.fill, trail);
    recno_ = recno;
    dup_ = dup;
    ++read_;
    return true;
}

void LeafReader::readUpTo(size_t entries) {
    while (read_ < entries && next()) {
    }
}

bool LeafReader::readToEnd() {
    readUpTo(count_);
    // On an empty root leaf nothing was read, so key() and recno() hold no entry.
    return count_ > 0;
}

}  // namespace xbase::cdx
