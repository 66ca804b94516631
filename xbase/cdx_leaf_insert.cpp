#include "xbase/cdx_leaf_insert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace xbase::cdx {
namespace {

// A leaf entry holds at least three bytes, so no leaf holds more entries.
constexpr size_t kMaxEntries = leaf::kSpace / leaf::kWrittenEntryBytes;

struct Packing {
    uint32_t recno;
    uint16_t dup;
    uint16_t trail;
};

// Reads the entries of one leaf with the widths its header gives.
class EntryReader {
  public:
    EntryReader(const uint8_t* page, uint8_t bits)
        : page_(page),
          bytes_(page[leaf::kEntryBytes]),
          recordBits_(page[leaf::kRecordBits]),
          bits_(bits),
          entryMask_(lowMask(8u * bytes_)),
          recordMask_(lowMask(recordBits_)),
          countMask_(lowMask(bits)) {}

    Packing operator[](size_t i) const {
        const size_t at = leaf::kEntries + i * bytes_;
        uint64_t v = 0;
        // One load when the machine's order is the file's and the page goes
        // on for eight bytes.
        if (std::endian::native == std::endian::little && at + sizeof v <= kPageSize) {
            std::memcpy(&v, page_ + at, sizeof v);
            v &= entryMask_;
        } else {
            for (uint32_t b = 0; b < bytes_; ++b)
                v |= uint64_t(page_[at + b]) << (8 * b);
        }
        return {static_cast<uint32_t>(v & recordMask_),
                static_cast<uint16_t>((v >> recordBits_) & countMask_),
                static_cast<uint16_t>((v >> (recordBits_ + bits_)) & countMask_)};
    }

  private:
    const uint8_t* page_;
    uint8_t bytes_;
    uint32_t recordBits_;
    uint8_t bits_;
    uint64_t entryMask_, recordMask_, countMask_;
};

void writeEntry(uint8_t* e, const Packing& entry, uint8_t bytes, uint32_t recordBits,
                uint8_t bits) {
    const uint64_t v = entry.recno | uint64_t(entry.dup) << recordBits |
                       uint64_t(entry.trail) << (recordBits + bits);
    for (uint32_t b = 0; b < bytes; ++b)
        e[b] = static_cast<uint8_t>(v >> (8 * b));
}

// What the scan of the page found: where the new entry goes, and how much
// of the new key the keys around that place share with it.
struct Scan {
    size_t at = 0;
    Packing next{};           // the entry at the new one's place, if any
    size_t sharedBefore = 0;  // bytes the new key shares with the key before its place
    size_t sharedAfter = 0;   // and with the key at it
    size_t top = kPageSize;   // where the key bytes at the new entry's place end
    size_t low = kPageSize;   // the lowest key byte in use
    uint32_t maxRecno = 0;
    bool present = false;
};

// The first byte from `from` on where the new key differs from a key whose
// bytes from `from` on are `stored` and then fill; `klen` when none.
size_t firstDifference(std::span<const uint8_t> key, size_t from, const uint8_t* stored,
                       size_t storedCount, uint8_t fill) {
    size_t i = 0;
    while (i < storedCount && stored[i] == key[from + i])
        ++i;
    if (i < storedCount) return from + i;
    size_t j = from + storedCount;
    while (j < key.size() && key[j] == fill)
        ++j;
    return j;
}

// Reads every entry, checking each against the page, and finds the new
// entry's place without rebuilding keys. Keys ascend and the new key shares
// `m` bytes with the one before: a key that shares more than `m` bytes with
// its predecessor is below the new key as well and shares just `m` with it;
// any other starts to differ from the new key no sooner than its own stored
// bytes, so only those (and its trailing fill) need comparing. False when
// the page contradicts itself.
bool scan(const uint8_t* p, size_t count, std::span<const uint8_t> key, uint32_t recno,
          KeyFormat format, Scan& s) {
    const uint16_t klen = format.keyLength;
    const EntryReader entries(p, countBits(klen));
    const size_t entriesEnd = leaf::kEntries + count * p[leaf::kEntryBytes];
    s.at = count;
    size_t i = 0;
    // Up to the new entry's place, each key's bytes are checked as they are read.
    for (; i < count; ++i) {
        const Packing e = entries[i];
        if (e.dup + e.trail > klen || (i == 0 && e.dup > 0)) return false;
        const size_t stored = klen - e.dup - e.trail;
        if (s.low < entriesEnd + stored) return false;
        const size_t top = s.low;
        s.low -= stored;
        s.maxRecno = std::max(s.maxRecno, e.recno);
        if (e.dup > s.sharedBefore) continue;
        const uint8_t* bytes = p + s.low;
        const size_t d = firstDifference(key, e.dup, bytes, stored, format.fill);
        if (d < klen ? (d < e.dup + stored ? bytes[d - e.dup] : format.fill) < key[d]
                     : e.recno < recno) {
            s.sharedBefore = d;
            continue;
        }
        s.at = i++;
        s.next = e;
        s.present = d == klen && e.recno == recno;
        s.top = top;
        s.sharedAfter = d;
        break;
    }
    // After it only sizes and record numbers matter; their sum is checked once.
    size_t rest = 0;
    for (; i < count; ++i) {
        const Packing e = entries[i];
        if (e.dup + e.trail > klen) return false;
        rest += klen - e.dup - e.trail;
        s.maxRecno = std::max(s.maxRecno, e.recno);
    }
    if (s.low < entriesEnd + rest) return false;
    s.low -= rest;
    if (s.at == count) s.top = s.low;
    return readLe16(p + leaf::kFreeBytes) == s.low - entriesEnd;
}

// True when the page's widths are the ones encodeNode would give its entries.
bool writtenAsWeWrite(const uint8_t* p, size_t count, uint8_t bits) {
    const uint8_t bytes = p[leaf::kEntryBytes];
    return p[leaf::kDupBits] == bits && p[leaf::kTrailBits] == bits &&
           bytes >= leaf::kWrittenEntryBytes && bytes <= leaf::kMaxEntryBytes &&
           p[leaf::kRecordBits] == recordBitsFor(bytes, bits) && count * bytes <= leaf::kSpace;
}

}  // namespace

LeafInsertResult insertIntoLeaf(std::span<uint8_t, kPageSize> page, std::span<const uint8_t> key,
                                uint32_t recno, KeyFormat format) {
    uint8_t* p = page.data();
    const uint16_t klen = format.keyLength;
    const uint8_t bits = countBits(klen);
    const size_t count = readLe16(p + node::kKeyCount);
    const uint8_t bytes = p[leaf::kEntryBytes];
    if (!writtenAsWeWrite(p, count, bits)) return {LeafInsert::Unusual, 0, count};
    Scan s;
    if (!scan(p, count, key, recno, format, s) || entryBytes(s.maxRecno, bits) != bytes)
        return {LeafInsert::Unusual, 0, count};
    if (s.present) return {LeafInsert::Present, s.at, count};

    const size_t trail = trailingFill(key.data(), klen, format.fill);
    const size_t dup = s.at == 0 ? 0 : std::min(s.sharedBefore, klen - trail);
    const Packing added{recno, static_cast<uint16_t>(dup), static_cast<uint16_t>(trail)};
    const size_t addedStored = klen - dup - trail;
    const bool successor = s.at < count;
    Packing next{};
    size_t oldStored = 0, newStored = 0;
    if (successor) {
        next = s.next;
        oldStored = klen - next.dup - next.trail;
        next.dup = static_cast<uint16_t>(std::min<size_t>(s.sharedAfter, klen - next.trail));
        newStored = klen - next.dup - next.trail;
    }
    const uint8_t newBytes = entryBytes(std::max(s.maxRecno, recno), bits);
    const size_t newEntriesEnd = leaf::kEntries + (count + 1) * newBytes;
    if (s.low + oldStored < newEntriesEnd + addedStored + newStored)
        return {LeafInsert::NoRoom, s.at, count};
    const size_t newLow = s.low + oldStored - addedStored - newStored;

    // Keys: those after the successor slide to make room; the successor keeps
    // the end of its stored bytes, now below the new key's. In this order no
    // move overwrites bytes another still has to read.
    std::memmove(p + newLow, p + s.low, s.top - oldStored - s.low);
    std::memmove(p + s.top - addedStored - newStored, p + s.top - newStored, newStored);
    std::memcpy(p + s.top - addedStored, key.data() + dup, addedStored);

    const uint32_t recordBits = recordBitsFor(newBytes, bits);
    if (newBytes == bytes) {
        uint8_t* e = p + leaf::kEntries + s.at * bytes;
        std::memmove(e + bytes, e, (count - s.at) * bytes);
        writeEntry(e, added, bytes, recordBits, bits);
        if (successor) writeEntry(e + bytes, next, bytes, recordBits, bits);
    } else {
        // Wider record numbers: every entry is written again at the new width,
        // read first at the old one (the key moves above left them alone).
        const EntryReader old(p, bits);
        std::array<Packing, kMaxEntries + 1> all;
        for (size_t i = 0; i < count; ++i)
            all[i < s.at ? i : i + 1] = old[i];
        all[s.at] = added;
        if (successor) all[s.at + 1] = next;
        for (size_t i = 0; i <= count; ++i)
            writeEntry(p + leaf::kEntries + i * newBytes, all[i], newBytes, recordBits, bits);
    }
    std::memset(p + newEntriesEnd, 0, newLow - newEntriesEnd);
    writeLeafHeader(p, count + 1, newLow - newEntriesEnd, newBytes, bits);
    return {LeafInsert::Done, s.at, count};
}

}  // namespace xbase::cdx
