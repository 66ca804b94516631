// Every page of an index file belongs to exactly one tree, tag header or the
// free list, whatever mix of changes in place and pooled rebuilds made it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>

#include "tests/xbase/cdx_test_support.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/cdx_index.h"
#include "xbase/cdx_key_batch.h"
#include "xbase/cdx_verify.h"

namespace xbase {
namespace {

using testing::Entry;
using testing::scatteredName;

struct Open {
    const char* name;
    bool sole;
    size_t pageLimit;
};

const Open kOpens[] = {
    {"exclusive, 5 pages", true, 5},        {"exclusive, 40 pages", true, 40},
    {"exclusive, unbounded", true, 100000}, {"shared, 5 pages", false, 5},
    {"shared, 40 pages", false, 40},        {"shared, unbounded", false, 100000},
};

// Tags A and C rebuilt together from their pooled pages, B left as it is.
void rebuildAAndC(std::vector<std::unique_ptr<CdxTag>>& tags,
                  const std::vector<std::set<Entry>>& model) {
    std::vector<uint32_t> pool;
    for (size_t r : {size_t{0}, size_t{2}}) {
        const auto pages = tags[r]->treePages();
        pool.insert(pool.end(), pages.begin(), pages.end());
    }
    std::sort(pool.begin(), pool.end());
    ASSERT_EQ(std::adjacent_find(pool.begin(), pool.end()), pool.end());
    for (size_t r : {size_t{0}, size_t{2}}) {
        CdxKeyBatch batch(tags[r]->spec().keyLength);
        for (const auto& e : model[r])
            batch.add(e.first, e.second);
        tags[r]->rebuild(std::move(batch), pool);
    }
    tags[2]->freePages(pool);
}

// One random step on tag i: a cursor move, a search, a removal or an insert.
void randomStep(std::mt19937& rng, CdxTag& tag, CdxCursor& cursor, std::set<Entry>& model) {
    const uint16_t klen = tag.spec().keyLength;
    if (rng() % 7 == 0 && cursor.current()) {
        const auto p = rng() % 2 ? cursor.next() : cursor.prev();
        if (p) {
            ASSERT_TRUE(model.count({{p->key.begin(), p->key.end()}, p->recno}));
        }
        return;
    }
    if (rng() % 7 == 0) {
        cursor.lowerBound(testing::paddedKey(scatteredName(rng() % 5000), klen));
        return;
    }
    if (!model.empty() && rng() % 3 == 0) {
        auto it = model.begin();
        std::advance(it, rng() % model.size());
        ASSERT_TRUE(tag.remove(it->first, it->second));
        model.erase(it);
        return;
    }
    const Entry e{testing::paddedKey(scatteredName(rng() % 5000), klen), 1 + rng() % 200000};
    ASSERT_EQ(tag.insert(e.first, e.second), model.insert(e).second);
}

// Pages of the trees, tag headers, the directory and the free list.
std::vector<uint32_t> ownedPages(cdx::Store& store, const std::vector<uint32_t>& headers,
                                 const std::vector<TagSpec>& specs,
                                 const std::vector<std::set<Entry>>& model) {
    std::vector<uint32_t> owned;
    for (size_t i = 0; i < headers.size(); ++i) {
        CdxTag tag(store, headers[i], specs[i]);
        EXPECT_EQ(testing::entriesOf(tag), std::vector<Entry>(model[i].begin(), model[i].end()));
        for (const auto& f : verifyTag(tag))
            ADD_FAILURE() << f.tag << ": " << f.message;
        const auto pages = tag.treePages();
        owned.insert(owned.end(), pages.begin(), pages.end());
        owned.push_back(headers[i]);
        owned.push_back(headers[i] + cdx::kPageSize);
    }
    TagSpec directory;
    directory.keyLength = cdx::kTagNameLength;
    CdxTag directoryTag(store, 0, directory);
    const auto pages = directoryTag.treePages();
    owned.insert(owned.end(), pages.begin(), pages.end());
    for (uint32_t p = store.readLe32At(cdx::header::kFreeList);
         p != cdx::kFreeListEnd && p != cdx::kNone; p = store.readLe32At(p))
        owned.push_back(p);
    std::sort(owned.begin(), owned.end());
    return owned;
}

TEST(CdxPageAccounting, ChangesInPlaceAndPooledRebuildsLoseNoPage) {
    for (const Open& open : kOpens) {
        SCOPED_TRACE(open.name);
        testing::TempDir dir;
        const std::string path = dir.file("M.CDX");
        std::vector<uint32_t> headers;
        std::vector<TagSpec> specs;
        {
            CdxIndex index = CdxIndex::create(path);
            for (const char* name : {"A", "B", "C"}) {
                CdxTag& t = index.addTag(testing::characterTag(name, name[0] == 'B' ? 40 : 14));
                headers.push_back(t.headerOffset());
                specs.push_back(t.spec());
            }
        }
        std::vector<std::set<Entry>> model(3);
        std::mt19937 rng(static_cast<uint32_t>(open.pageLimit + open.sole));
        {
            cdx::Store store(
                File::open(path, open.sole ? OpenMode::Exclusive : OpenMode::Shared, false));
            store.setSoleOwner(open.sole);
            open.sole ? store.setSoleOwnerPageLimit(open.pageLimit)
                      : store.setSharedPageLimit(open.pageLimit);
            std::vector<std::unique_ptr<CdxTag>> tags;
            std::vector<std::unique_ptr<CdxCursor>> cursors;
            for (size_t i = 0; i < 3; ++i) {
                tags.push_back(std::make_unique<CdxTag>(store, headers[i], specs[i]));
                cursors.push_back(std::make_unique<CdxCursor>(*tags.back()));
            }
            for (int step = 0; step < 12000; ++step) {
                if (step % 3000 == 2999) {
                    ASSERT_NO_FATAL_FAILURE(rebuildAAndC(tags, model));
                    continue;
                }
                const size_t i = rng() % 3;
                ASSERT_NO_FATAL_FAILURE(randomStep(rng, *tags[i], *cursors[i], model[i]))
                    << "step " << step;
            }
            store.flushWrites();
        }
        cdx::Store store(File::open(path, OpenMode::Shared, true));
        const std::vector<uint32_t> owned = ownedPages(store, headers, specs, model);
        EXPECT_EQ(std::adjacent_find(owned.begin(), owned.end()), owned.end())
            << "a page has two owners";
        EXPECT_EQ(owned.size(), (store.size() - cdx::kHeaderSize) / cdx::kPageSize)
            << "a page belongs to nothing";
    }
}

}  // namespace
}  // namespace xbase
