// Entries added to an encoded leaf in place must leave the page exactly as
// encoding the whole leaf anew would, free-byte count and widths included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "xbase/cdx_leaf_insert.h"
#include "xbase/cdx_node.h"

namespace xbase::cdx {
namespace {

using Page = std::array<uint8_t, kPageSize>;

Page encoded(const Node& node, KeyFormat format) {
    Page page{};
    encodeNode(node, format, page);
    return page;
}

// Few distinct bytes and fill inside and at the end: long shared prefixes,
// equal keys and trailing fill of every length.
std::vector<uint8_t> randomKey(std::mt19937& rng, KeyFormat format) {
    const uint8_t letters[] = {'A', 'B', format.fill};
    std::vector<uint8_t> key(format.keyLength, format.fill);
    const size_t used = rng() % (format.keyLength + 1);
    for (size_t i = 0; i < used; ++i)
        key[i] = letters[rng() % 3];
    return key;
}

// Record numbers around the widths a leaf entry's record bits change at.
uint32_t randomRecno(std::mt19937& rng) {
    static const uint32_t edges[] = {1u << 8, 1u << 14, 1u << 16, 1u << 22, 1u << 24};
    switch (rng() % 4) {
        case 0:
            return 1 + rng() % 300;
        case 1:
            return 0xFFFFFFFFu - rng() % 4;
        default:
            return edges[rng() % std::size(edges)] - 2 + rng() % 4;
    }
}

size_t placeOf(const Node& node, const std::vector<uint8_t>& key, uint32_t recno,
               uint16_t keyLength) {
    size_t i = 0;
    while (i < node.count() &&
           compareEntry(node.key(i, keyLength), node.recnos[i], key.data(), recno, keyLength) < 0)
        ++i;
    return i;
}

struct LeafCase {
    const char* name;
    KeyFormat format;
    bool root;
};

const LeafCase kCases[] = {
    {"character keys of 12 bytes", {12, ' '}, false},
    {"character keys of 30 bytes", {30, ' '}, true},
    {"numeric keys of 8 bytes", {8, 0}, false},
    {"keys of 240 bytes", {240, ' '}, false},
    {"keys of 1 byte", {1, ' '}, true},
};

TEST(CdxLeafInsert, InPlaceInsertsWriteWhatEncodingTheLeafWrites) {
    for (const LeafCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const uint16_t klen = c.format.keyLength;
        std::mt19937 rng(klen);
        Node model;
        model.root = c.root;
        model.left = 0x2400;
        model.right = kNone;
        Page page = encoded(model, c.format);
        size_t done = 0, full = 0;
        for (int step = 0; step < 4000; ++step) {
            SCOPED_TRACE(step);
            if (model.count() > 0 && rng() % 5 == 0) {
                // Removing goes through a full encoding, as the tag does it.
                model.erase(rng() % model.count(), klen);
                page = encoded(model, c.format);
                continue;
            }
            const std::vector<uint8_t> key = randomKey(rng, c.format);
            const uint32_t recno = randomRecno(rng);
            const size_t at = placeOf(model, key, recno, klen);
            const bool present =
                at < model.count() &&
                compareEntry(model.key(at, klen), model.recnos[at], key.data(), recno, klen) == 0;
            const Page before = page;
            const LeafInsertResult r = insertIntoLeaf(page, key, recno, c.format);
            ASSERT_EQ(r.count, model.count());
            if (present) {
                ASSERT_EQ(r.outcome, LeafInsert::Present);
                ASSERT_EQ(r.index, at);
                ASSERT_EQ(page, before);
                continue;
            }
            model.insert(at, key.data(), klen, recno, 0);
            const LeafSizer sizer(model, c.format);
            if (!sizer.fits(0, model.count())) {
                ASSERT_EQ(r.outcome, LeafInsert::NoRoom);
                ASSERT_EQ(page, before);
                model.erase(at, klen);
                ++full;
                continue;
            }
            ASSERT_EQ(r.outcome, LeafInsert::Done);
            ASSERT_EQ(r.index, at);
            ASSERT_EQ(readLe16(page.data() + leaf::kFreeBytes),
                      leaf::kSpace - sizer.bytes(0, model.count()));
            ASSERT_EQ(page, encoded(model, c.format));
            ++done;
        }
        EXPECT_GT(done, 500u);
        EXPECT_GT(full, 10u);
    }
}

TEST(CdxLeafInsert, PagesOfOtherWidthsOrContradictionsAreLeftToDecoding) {
    const KeyFormat format{12, ' '};
    Node leaf;
    const std::vector<uint8_t> a(12, 'A'), b(12, 'B'), c(12, 'C');
    leaf.insert(0, a.data(), 12, 5, 0);
    leaf.insert(1, c.data(), 12, 6, 0);
    const Page good = encoded(leaf, format);

    struct Spoil {
        const char* what;
        void (*apply)(Page&);
    };
    const Spoil spoils[] = {
        {"four-byte entries for small record numbers",
         [](Page& p) {
             // Written for a large record number, which then becomes small.
             Node wide = decodeNode(p, 0, {12, ' '}, "T.CDX");
             wide.recnos[0] = 1u << 20;
             encodeNode(wide, {12, ' '}, p);
             p[leaf::kEntries] = 5;
             p[leaf::kEntries + 1] = p[leaf::kEntries + 2] = 0;
         }},
        {"other count widths", [](Page& p) { p[leaf::kDupBits] = 5; }},
        {"a free-byte count that contradicts the keys", [](Page& p) { ++p[leaf::kFreeBytes]; }},
        {"a first key said to share bytes", [](Page& p) { p[leaf::kEntries + 2] |= 0x01; }},
        {"more entries than the page holds", [](Page& p) { writeLe16(p.data() + 2, 200); }},
    };
    for (const Spoil& s : spoils) {
        SCOPED_TRACE(s.what);
        Page page = good;
        s.apply(page);
        const Page before = page;
        EXPECT_EQ(insertIntoLeaf(page, b, 7, format).outcome, LeafInsert::Unusual);
        EXPECT_EQ(page, before);
    }
}

}  // namespace
}  // namespace xbase::cdx
