// An exclusive open changes index pages in its cache and writes them later:
// what it leaves in the file must read back in full through a shared handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "tests/xbase/cdx_test_support.h"
#include "tests/xbase/support/file_size_limit.h"
#include "tests/xbase/support/temp_dir.h"
#include "tests/xbase/table_test_support.h"
#include "tools/dbfutil/verify.h"
#include "xbase/cdx_index.h"
#include "xbase/cdx_verify.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::walk;

using testing::Entry;
using testing::scatteredName;
using testing::TempDir;

int scatteredNumber(uint32_t i) {
    return static_cast<int>((i * 40503u) % 9973);
}

struct AppendCase {
    const char* name;
    uint8_t nameLength;
    uint32_t records;
    bool ascending;  // every key the greatest so far, in both tags
};

// Past 16,384 records a leaf of 30-byte keys needs four-byte entries.
const AppendCase kAppendCases[] = {
    {"names of 30 bytes, record numbers past 2^14", 30, 20000, false},
    {"names of 12 bytes", 12, 6000, false},
    {"keys in ascending order", 12, 6000, true},
};

std::string nameOf(const AppendCase& c, uint32_t i) {
    return c.ascending ? std::to_string(100000 + i) : scatteredName(i);
}

int numberOf(const AppendCase& c, uint32_t i) {
    return c.ascending ? static_cast<int>(i) : scatteredNumber(i);
}

std::vector<uint32_t> expectedOrder(std::vector<std::pair<std::string, uint32_t>> keys,
                                    bool descending) {
    std::sort(keys.begin(), keys.end());
    if (descending) std::reverse(keys.begin(), keys.end());
    std::vector<uint32_t> order;
    for (const auto& k : keys)
        order.push_back(k.second);
    return order;
}

TEST(CdxSoleOwner, ScatteredAppendsReadBackThroughASharedHandle) {
    for (const AppendCase& c : kAppendCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("Altas.DBF");
        Table::create(
            path, {{"NUMERO", 'N', 6, 0}, {"FECHA", 'D', 8, 0}, {"NOMBRE", 'C', c.nameLength, 0}});
        std::vector<std::pair<std::string, uint32_t>> principal, names;
        {
            auto t = Table::open(path, OpenOptions::exclusiveUse());
            t->createTag("PRINCIPAL", "Str( NUMERO, 6,0)+DToS( FECHA )", true);
            t->createTag("NOMBRE", "NOMBRE");
            const Date base = *Date::fromYmd(2015, 1, 1);
            for (uint32_t i = 0; i < c.records; ++i) {
                const Date date = base.addDays(static_cast<int32_t>(c.ascending ? i : i % 997));
                t->append();
                t->putNumber("NUMERO", numberOf(c, i));
                t->putDate("FECHA", date);
                t->putString("NOMBRE", nameOf(c, i));
                char number[8];
                std::snprintf(number, sizeof number, "%6d", numberOf(c, i));
                principal.emplace_back(number + date.dtos(), i + 1);
                std::string name = nameOf(c, i);
                name.resize(c.nameLength, ' ');
                names.emplace_back(name, i + 1);
            }
            t->close();
        }
        auto t = Table::open(path, OpenOptions{});
        t->setOrder("PRINCIPAL");
        EXPECT_EQ(walk(*t), expectedOrder(principal, true));
        t->setOrder("NOMBRE");
        EXPECT_EQ(walk(*t), expectedOrder(names, false));
        EXPECT_EQ(t->verifyIndexes(), std::vector<std::string>{});
        t->close();
        EXPECT_EQ(dbfutil::verifyTable(path), std::vector<std::string>{});
    }
}

// A new index file with one tag K of 20-byte keys: where its header lies, and the tag.
std::pair<uint32_t, TagSpec> makeIndexOfOneTag(const std::string& path) {
    CdxIndex index = CdxIndex::create(path);
    CdxTag& tag = index.addTag(testing::characterTag("K", 20));
    return {tag.headerOffset(), tag.spec()};
}

// A store that may keep only a few pages writes changed ones out and lets
// them go in the middle of the work; every change must still reach the file.
TEST(CdxSoleOwner, ChangedPagesLetGoFromASmallCacheReachTheFile) {
    const size_t limits[] = {4, 9, 64};
    for (size_t limit : limits) {
        SCOPED_TRACE(limit);
        TempDir dir;
        const std::string path = dir.file("T.CDX");
        const auto [header, spec] = makeIndexOfOneTag(path);
        std::set<Entry> model;
        {
            cdx::Store store(File::open(path, OpenMode::Exclusive, false));
            store.setSoleOwner(true);
            store.setSoleOwnerPageLimit(limit);
            CdxTag tag(store, header, spec);
            std::mt19937 rng(static_cast<uint32_t>(limit));
            for (int step = 0; step < 8000; ++step) {
                if (!model.empty() && rng() % 4 == 0) {
                    auto it = model.begin();
                    std::advance(it, rng() % model.size());
                    ASSERT_TRUE(tag.remove(it->first, it->second)) << step;
                    model.erase(it);
                    continue;
                }
                const Entry e{testing::paddedKey(scatteredName(rng() % 3000), 20),
                              1 + rng() % 70000};
                ASSERT_EQ(tag.insert(e.first, e.second), model.insert(e).second) << step;
            }
            store.flushWrites();
        }
        CdxIndex index = CdxIndex::open(File::open(path, OpenMode::Shared, true));
        CdxTag* tag = index.findTag("K");
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(testing::entriesOf(*tag), std::vector<Entry>(model.begin(), model.end()));
        for (const auto& f : verifyTag(*tag))
            ADD_FAILURE() << f.tag << ": " << f.message;
    }
}

// Changed pages an exclusive open kept in memory are still written after a
// write of them failed once (a full disk, freed again).
TEST(CdxSoleOwner, PagesAFailedFlushDidNotWriteAreWrittenByTheNext) {
    TempDir dir;
    const std::string path = dir.file("F.CDX");
    const auto [header, spec] = makeIndexOfOneTag(path);
    std::set<Entry> model;
    {
        cdx::Store store(File::open(path, OpenMode::Exclusive, false));
        store.setSoleOwner(true);
        CdxTag tag(store, header, spec);
        for (uint32_t r = 1; r <= 3000; ++r) {
            const Entry e{testing::paddedKey(scatteredName(r), 20), r};
            ASSERT_TRUE(tag.insert(e.first, e.second));
            model.insert(e);
        }
        {
            testing::FileSizeLimit full(store.file().size());
            EXPECT_ANY_THROW(store.flushWrites());
        }
        store.flushWrites();
    }
    CdxIndex index = CdxIndex::open(File::open(path, OpenMode::Shared, true));
    CdxTag* tag = index.findTag("K");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(testing::entriesOf(*tag), std::vector<Entry>(model.begin(), model.end()));
}

}  // namespace
}  // namespace xbase
