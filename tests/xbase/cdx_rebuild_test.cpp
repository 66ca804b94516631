// The pieces of a rebuild: the sort of a tag's keys and the packing of
// leaves, each against a plain model.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/cdx_key_batch.h"
#include "xbase/cdx_leaf_builder.h"
#include "xbase/cdx_node.h"
#include "xbase/cdx_store.h"
#include "xbase/file.h"

namespace xbase {
namespace {

using Entry = std::pair<std::vector<uint8_t>, uint32_t>;

// Sorted distinct entries whose keys share long prefixes and end in fill,
// with record numbers up to maxRecno.
std::vector<Entry> sortedEntries(size_t count, uint16_t keyLength, uint8_t fill, uint32_t maxRecno,
                                 std::mt19937& random) {
    // The fill byte is one of the letters, so fill can appear inside a key and not only at its
    // end.
    const uint8_t letters[] = {'A', 'B', 'C', fill, 0xE1};
    std::vector<Entry> entries;
    for (size_t i = 0; i < count; ++i) {
        std::vector<uint8_t> key(keyLength, fill);
        // The used length runs from 0 to keyLength, so some keys are all fill; for keyLength 10
        // and used 6, bytes 0–2 are 'P', bytes 3–5 are random letters and bytes 6–9 stay fill,
        // which gives many keys long shared prefixes.
        const size_t used = random() % (keyLength + 1);
        for (size_t k = 0; k < used; ++k)
            key[k] = k < used / 2 ? 'P' : letters[random() % sizeof letters];
        // Adding 1 keeps every record number between 1 and maxRecno, never 0.
        entries.emplace_back(std::move(key), 1 + random() % maxRecno);
    }
    // Pairs sort by key bytes, then by record number.
    std::sort(entries.begin(), entries.end());
    // Exact duplicates are dropped, so fewer than count entries may come back; callers use
    // entries.size(), not count.
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

struct LeafCase {
    uint16_t keyLength;
    uint8_t fill;
    uint32_t maxRecno;
};

TEST(CdxLeafBuilder, PagesAreThoseEncodeNodeWritesAndAsFullAsTheyGo) {
    // Key lengths run from 1 to 240, fill is blank or zero, and the record number ceilings range
    // from 100 up to 0xFFFFFFFF.
    const LeafCase cases[] = {{1, ' ', 100},       {8, 0, 70000},         {10, ' ', 1000},
                              {14, ' ', 1u << 20}, {30, ' ', 0xFFFFFFFF}, {240, ' ', 5000}};
    // A fixed seed makes every run build the same keys.
    std::mt19937 random(11);
    for (const LeafCase& c : cases) {
        const cdx::KeyFormat format{c.keyLength, c.fill};
        const std::vector<Entry> entries =
            sortedEntries(3000, c.keyLength, c.fill, c.maxRecno, random);
        std::vector<std::vector<uint8_t>> pages;
        // One buffer is reused for every page, so each finished page is copied into pages before
        // begin starts the next one.
        std::vector<uint8_t> page(cdx::kPageSize);
        cdx::LeafBuilder builder(format);
        builder.begin(page.data());
        for (const Entry& e : entries) {
            // add returns false when the entry does not fit the page; the page is then finished
            // and saved, and the refused entry opens a fresh page.
            if (builder.add(e.first.data(), e.second)) continue;
            builder.finish();
            pages.push_back(page);
            builder.begin(page.data());
            // An entry refused by a full page must fit an empty one, even with 240-byte keys.
            ASSERT_TRUE(builder.add(e.first.data(), e.second));
        }
        // The last page is kept too; it holds at least one entry because the generated list is
        // never empty.
        builder.finish();
        pages.push_back(page);

        // next runs across all pages, so the pages together must hold the entries in order, with
        // none skipped or repeated.
        size_t next = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            const cdx::Node node = cdx::decodeNode(pages[p], 0, format, "test");
            ASSERT_GT(node.count(), 0u);
            for (size_t i = 0; i < node.count(); ++i, ++next) {
                ASSERT_EQ(std::vector<uint8_t>(node.key(i, c.keyLength),
                                               node.key(i, c.keyLength) + c.keyLength),
                          entries[next].first);
                ASSERT_EQ(node.recnos[i], entries[next].second);
            }
            // Encoding the decoded node must reproduce the builder's bytes exactly, including the
            // unused space.
            std::vector<uint8_t> encoded(cdx::kPageSize);
            cdx::encodeNode(node, format, encoded);
            EXPECT_EQ(encoded, pages[p]) << "key length " << c.keyLength << ", page " << p;
            // The last page has no following entry to test.
            if (next == entries.size()) continue;
            // The next entry would not have fitted.
            cdx::Node grown = node;
            grown.keys.insert(grown.keys.end(), entries[next].first.begin(),
                              entries[next].first.end());
            grown.recnos.push_back(entries[next].second);
            EXPECT_FALSE(cdx::LeafSizer(grown, format).fits(0, grown.count()));
        }
        // Every entry landed on some page.
        EXPECT_EQ(next, entries.size());
    }
}

TEST(CdxLeafBuilder, AnEmptyLeafIsTheOneEncodeNodeWrites) {
    const cdx::KeyFormat format{12, ' '};
    // The page starts as 0xAA, so any byte the builder leaves unwritten still holds 0xAA and fails
    // the comparison with the encoder's page, which starts from zeros.
    std::vector<uint8_t> page(cdx::kPageSize, 0xAA);
    cdx::LeafBuilder builder(format);
    builder.begin(page.data());
    builder.finish();
    std::vector<uint8_t> encoded(cdx::kPageSize);
    cdx::encodeNode(cdx::Node{}, format, encoded);
    EXPECT_EQ(page, encoded);
}

TEST(CdxKeyBatch, SortOrdersByKeyThenRecordOnAnyNumberOfThreads) {
    std::mt19937 random(5);
    // Lengths 3, 16, 17 and 30 are shorter than, equal to and longer than the sixteen bytes over
    // which keys are made to tie.
    for (const uint16_t keyLength : {3, 16, 17, 30}) {
        // Enough entries for the sort to split the work; few letters, so
        // that keys tie over their first sixteen bytes and repeat whole.
        std::vector<Entry> model;
        for (size_t i = 0; i < 70000; ++i) {
            std::vector<uint8_t> key(keyLength, 'K');
            // Each byte is 'K' three times in four and 'A', 'B' or 'C' otherwise; with 3-byte keys
            // there are only 64 keys, so whole (key, record) pairs repeat.
            for (size_t k = 0; k < keyLength; ++k)
                if (random() % 4 == 0) key[k] = static_cast<uint8_t>('A' + random() % 3);
            // Record numbers may be 0 here, unlike the leaf test.
            model.emplace_back(std::move(key), random() % 50000);
        }
        // Each thread count sorts a fresh batch of the same entries.
        for (const unsigned threads : {1u, 3u, 8u}) {
            CdxKeyBatch batch(keyLength);
            for (const Entry& e : model)
                batch.add(e.first, e.second);
            batch.sort(threads);
            std::vector<Entry> sorted = model;
            // std::sort on pairs gives the key-then-record order that the batch must match.
            std::sort(sorted.begin(), sorted.end());
            // Duplicates must survive the sort; none are merged.
            ASSERT_EQ(batch.size(), sorted.size());
            for (size_t i = 0; i < sorted.size(); ++i) {
                ASSERT_EQ(std::vector<uint8_t>(batch.key(i), batch.key(i) + keyLength),
                          sorted[i].first)
                    << "key length " << keyLength << ", threads " << threads << ", entry " << i;
                ASSERT_EQ(batch.recno(i), sorted[i].second);
            }
        }
    }
}

// The count pages are all filled with one byte.
std::vector<uint8_t> pages(size_t count, uint8_t byte) {
    return std::vector<uint8_t>(count * cdx::kPageSize, byte);
}

uint8_t pageByte(const std::vector<uint8_t>& bytes, size_t page) {
    // Every page written here is uniform, so one byte (offset 7) identifies the page's contents.
    return bytes[page * cdx::kPageSize + 7];
}

// A rebuild reads and writes long runs past the cache of an exclusive open,
// which holds pages changed but not yet written: both must agree with it.
TEST(CdxStoreRuns, ReadsAndWritesPastTheCacheAgreeWithItsChangedPages) {
    testing::TempDir dir;
    const std::string path = dir.file("RUNS.CDX");
    {
        File f = File::create(path);
        // The file starts as eight pages of 'a'.
        f.writeAt(0, pages(8, 'a'));
    }
    {
        cdx::Store store(File::open(path, OpenMode::Exclusive, false));
        // As sole owner, the store keeps changed pages in its cache, so the two writes below do
        // not reach the file yet.
        store.setSoleOwner(true);
        store.writePage(2 * cdx::kPageSize, pages(1, 'X'));  // changed, in the cache only
        store.writePage(9 * cdx::kPageSize, pages(1, 'Y'));  // past the end of the file
        // Ten pages run to the page written past the end; page 8 lies in the gap between them.
        std::vector<uint8_t> seen(10 * cdx::kPageSize);
        store.readThrough(0, seen);
        // The length 10 is passed because the string holds a zero byte: page 8 reads as zeros, and
        // pages 2 and 9 come from the cache.
        const std::string expected("aaXaaaaa\0Y", 10);
        for (size_t p = 0; p < 10; ++p)
            EXPECT_EQ(pageByte(seen, p), static_cast<uint8_t>(expected[p])) << "page " << p;

        // The run covers pages 1–3; the cached 'X' on page 2 must not survive it.
        store.writeThrough(cdx::kPageSize, pages(3, 'Z'));  // over the changed page
        store.readThrough(0, seen);
        EXPECT_EQ(pageByte(seen, 2), 'Z');
        std::vector<uint8_t> page(cdx::kPageSize);
        // A single page read must agree with the run read, so the cache holds 'Z' as well.
        store.readPage(2 * cdx::kPageSize, page);
        EXPECT_EQ(page[0], 'Z');
        // The cached pages are written before the store closes; the check of the file below needs
        // page 9.
        store.flushWrites();
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    // The file grew to ten pages; page 8 stays zero between the old end and page 9.
    ASSERT_EQ(file.size(), 10 * cdx::kPageSize);
    const std::string expected("aZZZaaaa\0Y", 10);
    for (size_t p = 0; p < 10; ++p)
        EXPECT_EQ(pageByte(file, p), static_cast<uint8_t>(expected[p])) << "page " << p;
}

}  // namespace
}  // namespace xbase
