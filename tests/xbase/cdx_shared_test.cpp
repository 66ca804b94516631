// Several handles on one index file, as in shared use across processes.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "tests/xbase/cdx_test_support.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/cdx_index.h"
#include "xbase/cdx_verify.h"

namespace xbase {
namespace {

using testing::entriesOf;
using testing::Entry;
using testing::paddedKey;

class CdxSharedUse : public ::testing::Test {
  protected:
    CdxSharedUse() { CdxIndex::create(path_).addTag(testing::characterTag("NAME", 16)); }
    CdxIndex openShared() { return CdxIndex::open(File::open(path_, OpenMode::Shared, false)); }
    uint32_t counterAt(uint64_t offset) {
        CdxIndex probe = openShared();
        std::array<uint8_t, 4> b{};
        probe.file().readExact(offset + cdx::header::kCounter, b, "counter");
        return cdx::readBe32(b.data());
    }

    testing::TempDir dir_;
    std::string path_ = dir_.file("S.CDX");
};

TEST_F(CdxSharedUse, EachHandleSeesTheOthersChanges) {
    CdxIndex a = openShared();
    CdxIndex b = openShared();
    CdxTag& ta = *a.findTag("name");
    CdxTag& tb = *b.findTag("NAME");
    std::set<Entry> reference;
    CdxCursor cursorB(tb);
    for (uint32_t r = 1; r <= 1500; ++r) {
        CdxTag& writer = r % 2 ? ta : tb;  // pages cached by one handle change under the other
        const auto key = paddedKey("N" + std::to_string(r * 37 % 1511), 16);
        ASSERT_TRUE(writer.insert(key, r));
        reference.insert({key, r});
        if (r % 100 == 0) {
            EXPECT_EQ(entriesOf(ta), std::vector<Entry>(reference.begin(), reference.end()));
            EXPECT_EQ(entriesOf(tb), std::vector<Entry>(reference.begin(), reference.end()));
        }
    }
    auto p = cursorB.find(reference.begin()->first, reference.begin()->second);
    ASSERT_TRUE(p);
    const Entry second = *std::next(reference.begin());
    ASSERT_TRUE(ta.remove(second.first, second.second));  // the other handle removes the next entry
    p = cursorB.next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->recno, std::next(reference.begin(), 2)->second);
    EXPECT_TRUE(verifyTag(tb).empty());
}

TEST_F(CdxSharedUse, EveryChangeMovesTheTagAndFileCounters) {
    const uint32_t tagHeader = 1536;  // directory header, directory root, then the first tag
    const uint32_t tagBefore = counterAt(tagHeader), fileBefore = counterAt(0);
    {
        CdxIndex a = openShared();
        CdxTag& tag = a.tag(0);
        ASSERT_EQ(tag.headerOffset(), tagHeader);
        tag.insert(paddedKey("A", 16), 1);
        tag.insert(paddedKey("B", 16), 2);
        tag.remove(paddedKey("A", 16), 1);
    }
    EXPECT_EQ(counterAt(tagHeader), tagBefore + 3);
    EXPECT_EQ(counterAt(0), fileBefore + 3);
}

TEST_F(CdxSharedUse, ATagAddedByOneHandleAppearsInTheOther) {
    CdxIndex a = openShared();
    CdxIndex b = openShared();
    ASSERT_EQ(b.tagCount(), 1u);
    a.addTag(testing::characterTag("SECOND", 6)).insert(paddedKey("X", 6), 4);
    ASSERT_EQ(b.tagCount(), 2u);
    CdxTag* second = b.findTag("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(entriesOf(*second), (std::vector<Entry>{{paddedKey("X", 6), 4}}));
}

TEST_F(CdxSharedUse, TheIndexLockIsSharedToReadAndExclusiveToChange) {
    CdxIndex a = openShared();
    CdxIndex b = openShared();
    ASSERT_TRUE(a.lockRead(0));
    EXPECT_TRUE(b.lockRead(0));
    b.unlock();
    EXPECT_FALSE(b.lockWrite(0));
    a.unlock();
    EXPECT_TRUE(b.lockWrite(0));
    EXPECT_FALSE(a.lockRead(0));
    b.unlock();
}

// A read that a page missing from the cache sends back to the start, under
// the lock, must find its place again in a tag another handle changed.
TEST_F(CdxSharedUse, AStepRetriedAfterACacheMissSeesTheChangedTag) {
    {
        CdxIndex writer = openShared();
        ASSERT_TRUE(writer.lockWrite(1000));
        for (uint32_t r = 1; r <= 400; ++r)
            ASSERT_TRUE(
                writer.findTag("NAME")->insert(paddedKey("N" + std::to_string(1000 + r), 16), r));
        writer.unlock();
    }
    CdxIndex a = openShared();
    CdxIndex b = openShared();
    a.setSharedPageLimit(1);  // too small for a whole path from the root
    CdxTag& tag = *a.findTag("NAME");
    CdxCursor cursor(tag);
    ASSERT_TRUE(a.lockRead(1000));
    ASSERT_TRUE(cursor.first());
    ASSERT_EQ(cursor.next()->recno, 2u);
    a.unlock();

    ASSERT_TRUE(b.lockWrite(1000));
    ASSERT_TRUE(b.findTag("NAME")->remove(paddedKey("N1003", 16), 3));
    b.unlock();
    // Another cursor of the same handle learns of the change first.
    ASSERT_TRUE(a.lockRead(1000));
    ASSERT_TRUE(CdxCursor(tag).first());
    a.unlock();

    // As the table runs a read: first without the lock, then under it.
    ASSERT_TRUE(a.beginOptimisticRead());
    EXPECT_THROW(cursor.next(), cdx::Store::CacheMiss);
    a.endOptimisticRead();
    ASSERT_TRUE(a.lockRead(1000));
    const auto p = cursor.next();
    a.unlock();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->recno, 4u);
}

}  // namespace
}  // namespace xbase
