// Reindexing: the sorted keys are packed into full leaves and the interior
// levels are built over them, bottom-up, in one pass of sequential writes.
#include <algorithm>
#include <cstring>

#include "xbase/cdx_key_batch.h"
#include "xbase/cdx_tag.h"
#include "xbase/error.h"

namespace xbase {

using cdx::Node;

namespace {

// The greatest entry of every page of one level, for the level above.
struct LevelSummary {
    std::vector<uint8_t> keys;
    std::vector<uint32_t> recnos;
    std::vector<uint32_t> pages;
};

// Positions (in sorted order) of the entries to keep: no repeated entry, and
// for a unique tag only the first record of each key.
std::vector<uint32_t> keptEntries(const CdxKeyBatch& batch, bool unique) {
    const uint16_t klen = batch.keyLength();
    std::vector<uint32_t> kept;
    kept.reserve(batch.size());
    for (size_t i = 0; i < batch.size(); ++i) {
        if (i > 0) {
            const bool sameKey = std::memcmp(batch.key(i - 1), batch.key(i), klen) == 0;
            if (sameKey && (unique || batch.recno(i - 1) == batch.recno(i))) continue;
        }
        kept.push_back(uint32_t(i));
    }
    return kept;
}

// Where each leaf ends when leaves are filled as far as they go.
std::vector<size_t> leafEnds(const CdxKeyBatch& batch, const std::vector<uint32_t>& kept,
                             uint8_t fill) {
    const uint16_t klen = batch.keyLength();
    const uint8_t bits = cdx::countBits(klen);
    std::vector<size_t> ends;
    size_t count = 0, used = 0;
    uint32_t maxRecno = 0;
    for (size_t j = 0; j < kept.size(); ++j) {
        const uint8_t* key = batch.key(kept[j]);
        const uint32_t recno = batch.recno(kept[j]);
        const size_t trail = cdx::trailingFill(key, klen, fill);
        const size_t dup =
            count == 0 ? 0 : cdx::sharedPrefix(batch.key(kept[j - 1]), key, klen - trail);
        const size_t stored = klen - dup - trail;
        const uint32_t newMax = std::max(maxRecno, recno);
        if (count > 0 &&
            used + stored + (count + 1) * cdx::entryBytes(newMax, bits) > cdx::leaf::kSpace) {
            ends.push_back(j);
            count = 1;
            used = klen - trail;
            maxRecno = recno;
            continue;
        }
        ++count;
        used += stored;
        maxRecno = newMax;
    }
    ends.push_back(kept.size());
    return ends;
}

// Pages of every level above the leaves, from the lowest up.
std::vector<size_t> interiorLevels(size_t leaves, uint16_t keyLength) {
    std::vector<size_t> levels;
    const size_t capacity = cdx::interiorCapacity(keyLength);
    for (size_t count = leaves; count > 1;) {
        count = (count + capacity - 1) / capacity;
        levels.push_back(count);
    }
    return levels;
}

// Writes the page images, sorted by offset, with one write per run of adjacent pages.
void writeRuns(cdx::Store& store, const std::vector<uint32_t>& pages,
               const std::vector<uint8_t>& image) {
    size_t begin = 0;
    while (begin < pages.size()) {
        size_t end = begin + 1;
        while (end < pages.size() && pages[end] == pages[end - 1] + cdx::kPageSize)
            ++end;
        store.writeBytes(pages[begin], std::span(image).subspan(begin * cdx::kPageSize,
                                                                (end - begin) * cdx::kPageSize));
        begin = end;
    }
}

}  // namespace

void CdxTag::rebuild(std::vector<KeyEntry>&& entries) {
    CdxKeyBatch batch(spec_.keyLength);
    batch.reserve(entries.size());
    for (const KeyEntry& e : entries)
        batch.add(e.key, e.recno);
    entries = {};
    rebuild(std::move(batch));
}

void CdxTag::rebuild(CdxKeyBatch&& batch) {
    if (batch.keyLength() != spec_.keyLength)
        throw Error(ErrorCode::Type, "rebuild index",
                    fileName() + ": keys of the wrong length for tag " + spec_.name);
    refresh();
    batch.sort();
    std::vector<uint32_t> old;
    try {
        collectPages(root_, 0, old);
    } catch (const Error& e) {
        if (e.code() != ErrorCode::Damaged) throw;
        old.clear();  // a damaged tree's pages may belong to others: leave them be
    }
    forgetAll();
    writeBulk(batch, std::move(old));
    bumpCounters();
}

void CdxTag::writeBulk(CdxKeyBatch& batch, std::vector<uint32_t> old) {
    const uint16_t klen = format_.keyLength;
    const std::vector<uint32_t> kept = keptEntries(batch, spec_.unique);
    const std::vector<size_t> ends = leafEnds(batch, kept, format_.fill);
    const std::vector<size_t> levels = interiorLevels(ends.size(), klen);
    size_t total = ends.size();
    for (size_t n : levels)
        total += n;

    std::sort(old.begin(), old.end());
    std::vector<uint32_t> pages;
    if (old.size() >= total) {
        pages.assign(old.begin(), old.begin() + static_cast<ptrdiff_t>(total));
        store_.freePages({old.begin() + static_cast<ptrdiff_t>(total), old.end()});
    } else {
        pages = std::move(old);
        const std::vector<uint32_t> more = store_.allocatePages(total - pages.size());
        pages.insert(pages.end(), more.begin(), more.end());
        std::sort(pages.begin(), pages.end());
    }

    std::vector<uint8_t> image(total * cdx::kPageSize);
    size_t next = 0;  // the next page of `pages` to fill
    auto emit = [&](Node& n, size_t index, size_t count) {
        n.offset = pages[next + index];
        n.left = index > 0 ? pages[next + index - 1] : cdx::kNone;
        n.right = index + 1 < count ? pages[next + index + 1] : cdx::kNone;
        n.root = total == 1 || (!n.leaf && count == 1 && next + count == total);
        cdx::encodeNode(n, format_, std::span(image).subspan((next + index) * cdx::kPageSize));
    };

    LevelSummary below;
    size_t begin = 0;
    for (size_t k = 0; k < ends.size(); ++k) {
        Node n;
        for (size_t j = begin; j < ends[k]; ++j) {
            const uint8_t* key = batch.key(kept[j]);
            n.keys.insert(n.keys.end(), key, key + klen);
            n.recnos.push_back(batch.recno(kept[j]));
        }
        begin = ends[k];
        emit(n, k, ends.size());
        if (n.count() > 0) {
            below.keys.insert(below.keys.end(), n.keys.end() - klen, n.keys.end());
            below.recnos.push_back(n.recnos.back());
        }
        below.pages.push_back(n.offset);
    }
    next += ends.size();
    for (size_t count : levels) {
        LevelSummary above;
        const size_t children = below.pages.size();
        for (size_t q = 0; q < count; ++q) {
            Node n;
            n.leaf = false;
            const size_t from = q * children / count, to = (q + 1) * children / count;
            n.keys.assign(below.keys.begin() + static_cast<ptrdiff_t>(from * klen),
                          below.keys.begin() + static_cast<ptrdiff_t>(to * klen));
            n.recnos.assign(below.recnos.begin() + static_cast<ptrdiff_t>(from),
                            below.recnos.begin() + static_cast<ptrdiff_t>(to));
            n.children.assign(below.pages.begin() + static_cast<ptrdiff_t>(from),
                              below.pages.begin() + static_cast<ptrdiff_t>(to));
            emit(n, q, count);
            above.keys.insert(above.keys.end(), n.keys.end() - klen, n.keys.end());
            above.recnos.push_back(n.recnos.back());
            above.pages.push_back(n.offset);
        }
        next += count;
        below = std::move(above);
    }
    writeRuns(store_, pages, image);
    setRoot(below.pages.back());
}

}  // namespace xbase
