// Reindexing: the sorted keys are packed into full leaves and the interior
// levels are built over them, bottom-up, in one pass of sequential writes.
#include <algorithm>
#include <cstring>

#include "xbase/cdx_key_batch.h"
#include "xbase/cdx_leaf_builder.h"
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

// How many entries ahead of the one it packs packLeaves asks for keys.
constexpr size_t kPrefetch = 16;
// Deeper than any tree a 4 GB file can hold.
constexpr int kMaxLevels = 32;
// Leaves are read up to this many pages at a time, gaps of other pages
// included when they are this short.
constexpr size_t kPagesPerRead = 512;
constexpr size_t kMaxGapPages = 16;

// Packs the sorted entries into full leaves, dropping repeated entries and,
// for a unique tag, every record of a key but the first. The pages have no
// siblings yet; `summary` gets the greatest entry of each.
std::vector<uint8_t> packLeaves(const CdxKeyBatch& batch, bool unique, cdx::KeyFormat format,
                                LevelSummary& summary) {
    const uint16_t klen = format.keyLength;
    // Room for the most leaves the entries can fill: only the pages written
    // take memory, and the image never moves while it grows.
    const size_t leastPerLeaf =
        std::max<size_t>(1, cdx::leaf::kSpace / (klen + cdx::leaf::kMaxEntryBytes));
    std::vector<uint8_t> image;
    image.reserve((batch.size() / leastPerLeaf + 1) * cdx::kPageSize);
    uint8_t page[cdx::kPageSize];
    cdx::LeafBuilder leaf(format);
    auto close = [&] {
        leaf.finish();
        image.insert(image.end(), page, page + cdx::kPageSize);
        if (leaf.count() == 0) return;
        summary.keys.insert(summary.keys.end(), leaf.lastKey(), leaf.lastKey() + klen);
        summary.recnos.push_back(leaf.lastRecno());
    };
    leaf.begin(page);
    for (size_t i = 0; i < batch.size(); ++i) {
        // Sorted keys lie scattered in memory: ask for the coming ones early.
        if (i + kPrefetch < batch.size()) __builtin_prefetch(batch.key(i + kPrefetch));
        const uint8_t* key = batch.key(i);
        const uint32_t recno = batch.recno(i);
        if (i > 0 && std::memcmp(batch.key(i - 1), key, klen) == 0 &&
            (unique || batch.recno(i - 1) == recno))
            continue;
        if (!leaf.add(key, recno)) {
            close();
            leaf.begin(page);
            leaf.add(key, recno);
        }
    }
    close();
    return image;
}

// Where a page of a level sits, and its neighbours, in the page header.
void placePage(uint8_t* page, bool leaf, bool root, uint32_t left, uint32_t right) {
    writeLe16(
        page + cdx::node::kAttributes,
        static_cast<uint16_t>((leaf ? cdx::node::kLeafBit : 0) | (root ? cdx::node::kRootBit : 0)));
    writeLe32(page + cdx::node::kLeft, left);
    writeLe32(page + cdx::node::kRight, right);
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

// Checks that every page at these offsets is a sound leaf below the root, as
// reading it through the tag would, but with nearby pages read together:
// the leaves of a tree grown key by key lie among the pages of other tags.
void checkLeaves(CdxTag& tag, cdx::Store& store, std::vector<uint32_t> offsets) {
    std::sort(offsets.begin(), offsets.end());
    std::vector<uint8_t> span;
    size_t begin = 0;
    while (begin < offsets.size()) {
        size_t end = begin + 1;
        while (end < offsets.size() &&
               offsets[end] - offsets[begin] < kPagesPerRead * cdx::kPageSize &&
               offsets[end] - offsets[end - 1] <= kMaxGapPages * cdx::kPageSize)
            ++end;
        for (size_t i = begin; i < end; ++i)
            store.checkPage(offsets[i], "leaf");
        span.resize(offsets[end - 1] + cdx::kPageSize - offsets[begin]);
        store.readThrough(offsets[begin], span);
        for (size_t i = begin; i < end; ++i) {
            const Node n = cdx::decodeNode(
                std::span(span).subspan(offsets[i] - offsets[begin], cdx::kPageSize), offsets[i],
                tag.format(), tag.fileName());
            if (!n.leaf || n.root) store.damaged(offsets[i], "a page among the leaves is no leaf");
        }
        begin = end;
    }
}

// Every page of the tree under root, for the rebuild to reuse. Interior
// pages are read through the tag; the leaves, nearly all of the pages, in
// long reads past the cache. Throws Damaged when the tree contradicts itself.
std::vector<uint32_t> collectTreePages(CdxTag& tag, cdx::Store& store, uint32_t root) {
    std::vector<uint32_t> pages{root};
    std::vector<uint32_t> level{root};
    for (int depth = 0; depth < kMaxLevels; ++depth) {
        // Every leaf lies on the lowest level: a level is of leaves when its first page is one.
        if (tag.node(level.front())->leaf) {
            if (depth > 0) checkLeaves(tag, store, level);
            std::sort(pages.begin(), pages.end());
            if (std::adjacent_find(pages.begin(), pages.end()) != pages.end())
                store.damaged(root, "a page is used twice in the tree");
            return pages;
        }
        std::vector<uint32_t> below;
        for (uint32_t offset : level) {
            const auto n = tag.node(offset);
            if (n->leaf) store.damaged(offset, "a leaf above the lowest level");
            below.insert(below.end(), n->children.begin(), n->children.end());
        }
        pages.insert(pages.end(), below.begin(), below.end());
        level = std::move(below);
    }
    store.damaged(root, "tree deeper than " + std::to_string(kMaxLevels) + " levels");
}

// Writes the page images, sorted by offset, with one write per run of adjacent pages.
void writeRuns(cdx::Store& store, const std::vector<uint32_t>& pages,
               const std::vector<uint8_t>& image) {
    size_t begin = 0;
    while (begin < pages.size()) {
        size_t end = begin + 1;
        while (end < pages.size() && pages[end] == pages[end - 1] + cdx::kPageSize)
            ++end;
        store.writeThrough(pages[begin], std::span(image).subspan(begin * cdx::kPageSize,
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
    std::vector<uint32_t> pool = treePages();
    rebuild(std::move(batch), pool);
    freePages(pool);
}

std::vector<uint32_t> CdxTag::treePages() {
    refresh();
    try {
        return collectTreePages(*this, store_, root_);
    } catch (const Error& e) {
        if (e.code() != ErrorCode::Damaged) throw;
        return {};
    }
}

void CdxTag::rebuild(CdxKeyBatch&& batch, std::vector<uint32_t>& pool) {
    if (batch.keyLength() != spec_.keyLength)
        throw Error(ErrorCode::Type, "rebuild index",
                    fileName() + ": keys of the wrong length for tag " + spec_.name, fileName());
    refresh();
    batch.sort();
    forgetAll();
    writeBulk(batch, pool);
    bumpCounters();
}

void CdxTag::abandonTree() {
    forgetAll();
    Node empty;
    empty.root = true;
    empty.offset = store_.allocatePage();
    const uint32_t offset = empty.offset;
    put(std::move(empty));
    setRoot(offset);
    bumpCounters();
}

void CdxTag::writeBulk(CdxKeyBatch& batch, std::vector<uint32_t>& pool) {
    const uint16_t klen = format_.keyLength;
    LevelSummary below;
    std::vector<uint8_t> image = packLeaves(batch, spec_.unique, format_, below);
    const size_t leaves = image.size() / cdx::kPageSize;
    const std::vector<size_t> levels = interiorLevels(leaves, klen);
    size_t total = leaves;
    for (size_t n : levels)
        total += n;

    const size_t taken = std::min(total, pool.size());
    std::vector<uint32_t> pages(pool.begin(), pool.begin() + static_cast<ptrdiff_t>(taken));
    pool.erase(pool.begin(), pool.begin() + static_cast<ptrdiff_t>(taken));
    if (taken < total) {
        const std::vector<uint32_t> more = store_.allocatePages(total - taken);
        pages.insert(pages.end(), more.begin(), more.end());
        std::sort(pages.begin(), pages.end());
    }

    for (size_t k = 0; k < leaves; ++k) {
        placePage(image.data() + k * cdx::kPageSize, true, total == 1,
                  k > 0 ? pages[k - 1] : cdx::kNone, k + 1 < leaves ? pages[k + 1] : cdx::kNone);
        below.pages.push_back(pages[k]);
    }
    image.resize(total * cdx::kPageSize);
    size_t next = leaves;  // the next page of `pages` to fill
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
            n.offset = pages[next + q];
            n.left = q > 0 ? pages[next + q - 1] : cdx::kNone;
            n.right = q + 1 < count ? pages[next + q + 1] : cdx::kNone;
            n.root = count == 1 && next + count == total;
            cdx::encodeNode(n, format_, std::span(image).subspan((next + q) * cdx::kPageSize));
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
