// Searches that read index pages in place, checked against decoded nodes and
// against a plain sorted list of the entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <stdexcept>

#include "tests/xbase/cdx_test_support.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/cdx_index.h"
#include "xbase/cdx_leaf_reader.h"
#include "xbase/cdx_page_cache.h"
#include "xbase/cdx_verify.h"
#include "xbase/error.h"

namespace xbase {
namespace {

using Kind = CdxTarget::Kind;
using testing::Entry;
using testing::paddedKey;

// Few letters and short texts: shared prefixes, repeated keys, trailing fill.
std::vector<uint8_t> randomKey(std::mt19937& rng, uint16_t length, uint8_t fill) {
    // The text length runs from 0 to length, so some keys are pure fill.
    std::uniform_int_distribution<size_t> size(0, length);
    std::string text(size(rng), ' ');
    for (char& c : text)
        c = "AAB"[rng() % 3];
    return paddedKey(text, length, fill);
}

// Target owns its key bytes so targets can be kept in a vector; view builds the CdxTarget that the
// searches take.
struct Target {
    Kind kind;
    std::vector<uint8_t> key;
    uint32_t recno;

    CdxTarget view() const { return {kind, key, recno}; }
};

// Every kind of target, keyed by the entries themselves, by their prefixes
// and by keys between them.
std::vector<Target> targetsFor(const std::vector<Entry>& entries, uint16_t klen, uint8_t fill,
                               std::mt19937& rng) {
    // First and End carry no key.
    std::vector<Target> targets = {{Kind::First, {}, 0}, {Kind::End, {}, 0}};
    // The step samples about forty entries: for 3000 entries it is 76, giving i = 0, 76, …, 2964;
    // an empty list adds no entry targets.
    for (size_t i = 0; i < entries.size(); i += 1 + entries.size() / 40) {
        const auto& [key, recno] = entries[i];
        targets.push_back({Kind::AtLeastEntry, key, recno});
        // The same key with record numbers one above and at 0, so targets fall on both sides of
        // the entry.
        targets.push_back({Kind::AtLeastEntry, key, recno + 1});
        targets.push_back({Kind::AtLeastEntry, key, 0});
        // Prefixes of one byte, half the key and the whole key; for klen 6 these are 1, 3 and 6
        // bytes.
        for (const size_t n : {size_t{1}, size_t{klen} / 2, size_t{klen}}) {
            const std::vector<uint8_t> prefix(key.begin(), key.begin() + n);
            targets.push_back({Kind::AtLeastPrefix, prefix, 0});
            targets.push_back({Kind::AfterPrefix, prefix, 0});
        }
    }
    // Random keys usually fall between entries or match none at all.
    for (int i = 0; i < 20; ++i) {
        const auto key = randomKey(rng, klen, fill);
        targets.push_back({Kind::AtLeastPrefix, key, 0});
        targets.push_back({Kind::AfterPrefix, key, 0});
        targets.push_back({Kind::AtLeastEntry, key, static_cast<uint32_t>(rng() % 100)});
    }
    // A 0xFF prefix is above every byte randomKey produces; a 0x00 prefix is at or below every
    // one.
    targets.push_back({Kind::AtLeastPrefix, {0xFF}, 0});
    targets.push_back({Kind::AfterPrefix, {0x00}, 0});
    return targets;
}

// Where the first entry at or past a target lies in a sorted list.
size_t firstReached(const std::vector<Entry>& entries, const CdxTarget& target, uint16_t klen) {
    // A linear scan is the model; it returns entries.size() when no entry reaches the target.
    size_t i = 0;
    while (i < entries.size() && !target.reached(entries[i].first.data(), entries[i].second, klen))
        ++i;
    return i;
}

struct LeafCase {
    const char* name;
    uint16_t keyLength;
    uint8_t fill;
    size_t entries;
    uint32_t maxRecno;
};

// The entry counts are small enough for one leaf, which the test asserts before encoding.
const LeafCase kLeafCases[] = {
    {"short keys, blank fill", 6, ' ', 40, 90},
    {"long keys, blank fill", 30, ' ', 14, 1000},
    {"zero fill", 8, 0, 35, 70000},
    {"record numbers of four bytes", 10, ' ', 25, 20000000},
    {"a single entry", 12, ' ', 1, 5},
};

// A leaf written by the engine's encoder, read back entry by entry.
TEST(CdxLeafReader, ReadsWhatDecodeNodeReadsAndStopsWhereItsSearchStops) {
    std::mt19937 rng(11);
    for (const LeafCase& c : kLeafCases) {
        SCOPED_TRACE(c.name);
        const cdx::KeyFormat format{c.keyLength, c.fill};
        // The set both sorts the entries and drops duplicates; the loop runs until enough distinct
        // entries exist.
        std::set<Entry> sorted;
        while (sorted.size() < c.entries)
            sorted.insert({randomKey(rng, c.keyLength, c.fill), 1 + rng() % c.maxRecno});
        const std::vector<Entry> entries(sorted.begin(), sorted.end());
        cdx::Node node;
        for (const auto& [key, recno] : entries)
            node.insert(node.count(), key.data(), c.keyLength, recno, 0);
        ASSERT_TRUE(cdx::LeafSizer(node, format).fits(0, node.count()));
        // The page starts zeroed, so the unused bytes are fixed.
        std::array<uint8_t, cdx::kPageSize> page{};
        cdx::encodeNode(node, format, page);
        // The reader below gets the same offset and file name as the decode.
        const cdx::Node decoded = cdx::decodeNode(page, 1024, format, "T.CDX");

        cdx::LeafReader all(page.data(), 1024, format, "T.CDX");
        ASSERT_EQ(all.count(), decoded.count());
        for (size_t i = 0; i < decoded.count(); ++i) {
            ASSERT_TRUE(all.next());
            // index() counts from 1 after next(), so the first entry reports 1; the search below
            // subtracts 1.
            EXPECT_EQ(all.index(), i + 1);
            EXPECT_TRUE(
                std::equal(all.key(), all.key() + c.keyLength, decoded.key(i, c.keyLength)));
            EXPECT_EQ(all.recno(), decoded.recnos[i]);
        }
        // After the last entry, next() returns false.
        EXPECT_FALSE(all.next());

        for (const Target& t : targetsFor(entries, c.keyLength, c.fill, rng)) {
            const CdxTarget target = t.view();
            // The expected position comes from a scan of the decoded node.
            size_t expected = 0;
            while (expected < decoded.count() &&
                   !target.reached(decoded.key(expected, c.keyLength), decoded.recnos[expected],
                                   c.keyLength))
                ++expected;
            cdx::LeafReader reader(page.data(), 1024, format, "T.CDX");
            // If no entry reaches the target, the position stays at count(), the same value the
            // scan gives.
            size_t at = decoded.count();
            while (reader.next()) {
                if (target.reached(reader.key(), reader.recno(), c.keyLength)) {
                    at = reader.index() - 1;
                    break;
                }
            }
            EXPECT_EQ(at, expected);
        }
    }
}

// Damage a decoded page would show, the reader shows too, as Damaged.
TEST(CdxLeafReader, RefusesPagesThatContradictThemselves) {
    const cdx::KeyFormat format{8, ' '};
    cdx::Node node;
    for (uint32_t r = 1; r <= 5; ++r)
        node.insert(node.count(), paddedKey("K" + std::to_string(r), 8).data(), 8, r, 0);
    std::array<uint8_t, cdx::kPageSize> good{};
    cdx::encodeNode(node, format, good);
    struct Damage {
        const char* name;
        void (*apply)(std::array<uint8_t, cdx::kPageSize>&);
    };
    const Damage damages[] = {
        {"entry width zero", [](auto& p) { p[cdx::leaf::kEntryBytes] = 0; }},
        {"bit widths wider than the entry", [](auto& p) { p[cdx::leaf::kRecordBits] = 30; }},
        {"more entries than fit", [](auto& p) { cdx::writeLe16(p.data() + 2, 400); }},
        {"keys out of order", [](auto& p) { std::swap(p[511], p[510]); }},
        {"first entry sharing bytes", [](auto& p) { p[cdx::leaf::kEntries + 2] |= 0x01; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Each damage is applied to a fresh copy, so damages never add up.
        auto page = good;
        d.apply(page);
        // The error may come from the constructor or from readToEnd; both sit inside the checked
        // block.
        EXPECT_THROW(
            {
                cdx::LeafReader reader(page.data(), 1024, format, "T.CDX");
                reader.readToEnd();
            },
            Error);
    }
}

struct TagCase {
    const char* name;
    uint16_t keyLength;
    uint8_t fill;
    bool descending;
    size_t entries;
};

// Thousands of entries make a tree of several levels; the other cases cover a single leaf and an
// empty tag.
const TagCase kTagCases[] = {
    {"character keys", 20, ' ', false, 3000}, {"a descending tag", 14, ' ', true, 3000},
    {"zero-filled keys", 8, 0, false, 4000},  {"a tag of one leaf", 10, ' ', false, 12},
    {"an empty tag", 10, ' ', false, 0},
};

// How the file is opened: exclusively, shared, or shared with a cache far
// smaller than the tag, so that pages come and go during every search.
enum class Open { Exclusive, Shared, SharedSmallCache };

class CdxTagSearch : public ::testing::TestWithParam<Open> {
  protected:
    testing::TempDir dir_;
    // path_ is declared after dir_, so dir_ exists when path_ is initialized from it.
    std::string path_ = dir_.file("T.CDX");
};

// Both searches, in a file written by the engine and opened exclusively or
// shared, agree with the decoded search and with the sorted list.
TEST_P(CdxTagSearch, FindsWhatTheDecodedSearchFinds) {
    const Open open = GetParam();
    std::mt19937 rng(5);
    for (const TagCase& c : kTagCases) {
        SCOPED_TRACE(c.name);
        std::set<Entry> sorted;
        {
            // Each case creates the file again at the same path; the block destroys the index
            // before the file is reopened.
            CdxIndex index = CdxIndex::create(path_);
            TagSpec spec{"K", "K", "", c.keyLength, c.fill, c.descending, false};
            CdxTag& tag = index.addTag(spec);
            tag.setFill(c.fill);
            while (sorted.size() < c.entries) {
                Entry e{randomKey(rng, c.keyLength, c.fill), 1 + rng() % 50000};
                // Only entries new to the set go into the tag, so the tag and the model hold the
                // same entries.
                if (sorted.insert(e).second) {
                    ASSERT_TRUE(tag.insert(e.first, e.second));
                }
            }
            index.flushWrites();
        }
        // The file is always opened shared; setSoleOwner alone decides whether the handle acts as
        // exclusive.
        CdxIndex index = CdxIndex::open(File::open(path_, OpenMode::Shared, false));
        index.setSoleOwner(open == Open::Exclusive);
        // Six pages are fewer than the tags of thousands of entries need, so pages are evicted
        // during every search.
        if (open == Open::SharedSmallCache) index.setSharedPageLimit(6);
        ASSERT_TRUE(index.lockRead(0));
        CdxTag& tag = index.tag(0);
        tag.setFill(c.fill);
        tag.refresh();
        // Over 1000 entries must give at least three levels, so the searches pass through branch
        // pages.
        if (c.entries > 1000) {
            EXPECT_GE(testing::levelsOf(tag), 3);
        }
        const std::vector<Entry> entries(sorted.begin(), sorted.end());
        // find and findBefore write the found key into this reused buffer.
        std::vector<uint8_t> key;
        for (const Target& t : targetsFor(entries, c.keyLength, c.fill, rng)) {
            const CdxTarget target = t.view();
            const size_t at = firstReached(entries, target, c.keyLength);
            const CdxHit hit = tag.find(target, key);
            // There is a hit exactly when some entry reaches the target.
            ASSERT_EQ(bool(hit), at < entries.size());
            // seek gives the position through decoded nodes; the in-place hit must name the same
            // leaf offset and index.
            const CdxLeafPosition decoded = tag.seek(target);
            if (hit) {
                EXPECT_EQ(Entry(key, hit.recno), entries[at]);
                ASSERT_LT(decoded.index, decoded.leaf->count());
                EXPECT_EQ(hit.leaf, decoded.leaf->offset);
                EXPECT_EQ(hit.index, decoded.index);
            }
            // findBefore must give the entry just before the first one reached, and nothing when
            // that is the first entry.
            const CdxHit before = tag.findBefore(target, key);
            ASSERT_EQ(bool(before), at > 0);
            if (before) {
                EXPECT_EQ(Entry(key, before.recno), entries[at - 1]);
                // The leaf that findBefore names must hold its record number at the named index.
                const cdx::Node& leaf = *tag.node(before.leaf);
                EXPECT_EQ(leaf.recnos.at(before.index), before.recno);
            }
        }
        EXPECT_EQ(testing::entriesOf(tag), entries);
        // A walk from last() through prev(), once reversed, must equal the forward order.
        CdxCursor backward(tag);
        std::vector<Entry> seen;
        for (auto p = backward.last(); p; p = backward.prev())
            seen.emplace_back(std::vector<uint8_t>(p->key.begin(), p->key.end()), p->recno);
        EXPECT_EQ(std::vector<Entry>(seen.rbegin(), seen.rend()), entries);
        // Each case releases the read lock it took.
        index.unlock();
    }
}

// These names label the instances, one per way of opening.
std::string openName(const ::testing::TestParamInfo<Open>& open) {
    switch (open.param) {
        case Open::Exclusive:
            return "Exclusive";
        case Open::Shared:
            return "Shared";
        case Open::SharedSmallCache:
            return "SharedSmallCache";
    }
    // Reached only for a value outside the enum.
    return "";
}

INSTANTIATE_TEST_SUITE_P(EveryOpen, CdxTagSearch,
                         ::testing::Values(Open::Exclusive, Open::Shared, Open::SharedSmallCache),
                         openName);

// The clock lets go of pages nobody asked for since it last passed (pages
// read with the one wanted) before the pages a search keeps using, and never
// holds more than its capacity.
TEST(CdxPageCache, KeepsThePagesInUseWithinItsCapacity) {
    // The cache holds at most four pages.
    cdx::PageCache cache(4);
    cache.insert(10)[0] = 10;
    // Pages 11–13 are inserted with false, unlike page 10.
    for (uint64_t p = 11; p < 14; ++p)
        cache.insert(p, false)[0] = static_cast<uint8_t>(p);
    // Each round touches page 10 and then inserts a new page; the size stays at capacity.
    for (uint64_t round = 0; round < 20; ++round) {
        ASSERT_NE(cache.find(10), nullptr);  // a root every search passes through
        EXPECT_EQ(cache.find(10)[0], 10);
        cache.insert(100 + round, false)[0] = static_cast<uint8_t>(round);
        EXPECT_EQ(cache.size(), 4u);
    }
    // After twenty rounds, page 11 and the first new page are gone, while the page of the last
    // round (119, holding 19) remains.
    EXPECT_EQ(cache.find(11), nullptr);
    EXPECT_EQ(cache.find(100), nullptr);
    ASSERT_NE(cache.find(119), nullptr);
    EXPECT_EQ(cache.find(119)[0], 19);
    // After clear, the cache is empty but still usable.
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.find(10), nullptr);
    cache.insert(3)[0] = 3;
    EXPECT_EQ(cache.find(3)[0], 3);
}

// Another workstation's change empties a reader's cache; filling it again
// must reuse the memory it already holds.
TEST(CdxPageCache, FillingItAgainAfterClearingTakesNoNewMemory) {
    cdx::PageCache cache(4096);
    // The first fill and clear happen before the measurement, so the memory they take is not
    // counted.
    for (uint64_t p = 0; p < 512; ++p)
        cache.insert(p);
    cache.clear();
    const size_t before = testing::heapBytes();
    for (int round = 0; round < 400; ++round) {
        for (uint64_t p = 0; p < 512; ++p)
            cache.insert(p)[0] = 1;
        cache.clear();
    }
    // 400 refills of 512 pages must add less than 4 MiB (4 << 20) to the heap.
    EXPECT_LT(testing::heapBytes() - before, size_t{4} << 20);
}

// A changed page is handed to the write-back before its slot is reused; when
// the write-back fails, the page stays, still changed, and nothing is lost.
TEST(CdxPageCache, WritesAChangedPageBeforeLettingItGo) {
    std::vector<std::pair<uint64_t, uint8_t>> written;
    bool failing = false;
    // The write-back records each page number with its first byte, or throws while failing is set.
    cdx::PageCache cache(2, [&](uint64_t number, const uint8_t* bytes) {
        if (failing) throw std::runtime_error("disk full");
        written.emplace_back(number, bytes[0]);
    });
    cache.insert(1)[0] = 11;
    cache.markChanged(1);
    // With capacity 2, inserting page 3 must let one page go; only page 1 is changed.
    cache.insert(2)[0] = 22;
    failing = true;
    // The write-back of page 1 throws, so the insert fails.
    EXPECT_THROW(cache.insert(3), std::runtime_error);
    ASSERT_NE(cache.find(1), nullptr);
    // Page 1 stays cached and is still the only changed page.
    EXPECT_EQ(cache.changedPages(), std::vector<uint64_t>{1});
    failing = false;
    // Now page 1 is written once when its slot is reused; page 2 was never marked changed, so it
    // is dropped without a write.
    cache.insert(3)[0] = 33;
    cache.insert(4)[0] = 44;
    EXPECT_EQ(written, (std::vector<std::pair<uint64_t, uint8_t>>{{1, 11}}));
    EXPECT_EQ(cache.changedCount(), 0u);
    // Page 1 was let go once it had been written.
    EXPECT_EQ(cache.find(1), nullptr);
}

}  // namespace
}  // namespace xbase
