// Changing tags key by key and in bulk, checked against a plain sorted set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "tests/xbase/cdx_test_support.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/cdx_index.h"
#include "xbase/cdx_key_batch.h"
#include "xbase/cdx_verify.h"

namespace xbase {
namespace {

using testing::entriesOf;
using testing::Entry;
using testing::levelsOf;
using testing::paddedKey;

// Each test gets a fresh folder and an empty index at T.CDX. The members must keep this order,
// since path_ is built from dir_ and index_ from path_.
class CdxTagChanges : public ::testing::Test {
  protected:
    CdxTag& addTag(TagSpec spec) { return index_.addTag(std::move(spec)); }
    uint64_t fileSize() const { return std::filesystem::file_size(path_); }

    testing::TempDir dir_;
    std::string path_ = dir_.file("T.CDX");
    CdxIndex index_ = CdxIndex::create(path_);
};

// Text length is uniform in 0..length and each character is 'A', 'B' or a space, then space fill
// pads it to length. So the texts "A " and "A" give the same key.
std::vector<uint8_t> randomKey(std::mt19937& rng, size_t length) {
    // Few letters and short texts: many shared prefixes, repeated keys and trailing fill.
    std::uniform_int_distribution<size_t> size(0, length);
    std::uniform_int_distribution<int> letter(0, 2);
    std::string text(size(rng), ' ');
    for (char& c : text)
        c = "AB "[letter(rng)];
    return paddedKey(text, length);
}

// Expects the cursor walk in std::set order of pairs, comparing key bytes first and then record
// number. Each verifyTag finding is reported as its own failure.
void expectSame(CdxTag& tag, const std::set<Entry>& reference) {
    EXPECT_EQ(entriesOf(tag), std::vector<Entry>(reference.begin(), reference.end()));
    const auto findings = verifyTag(tag);
    for (const auto& f : findings)
        ADD_FAILURE() << f.tag << ": " << f.message;
}

TEST_F(CdxTagChanges, RandomInsertsAndRemovesMatchASortedSet) {
    CdxTag& tag = addTag(testing::characterTag("K", 12));
    std::mt19937 rng(7);
    std::uniform_int_distribution<uint32_t> recno(1, 200000);  // some need four-byte entries
    std::set<Entry> reference;
    CdxCursor cursor(tag);
    for (int step = 0; step < 6000; ++step) {
        // While fewer than 50 entries are held, every step adds. After that, about three steps in
        // five add and the rest remove a random entry.
        const bool add = reference.size() < 50 || rng() % 5 < 3;
        Entry e;
        if (add || reference.empty()) {
            // Every third step narrows record numbers to 1..300, so pairs repeat, and insert must
            // refuse a duplicate exactly when the set does.
            e = {randomKey(rng, 12), recno(rng) % (step % 3 == 0 ? 300 : 200000) + 1};
            ASSERT_EQ(tag.insert(e.first, e.second), reference.insert(e).second) << step;
        } else {
            auto it = reference.begin();
            std::advance(it, rng() % reference.size());
            e = *it;
            ASSERT_TRUE(tag.remove(e.first, e.second)) << step;
            reference.erase(it);
            ASSERT_FALSE(tag.remove(e.first, e.second)) << step;
        }
        // After an add, even of a duplicate, find must land on the pair; after a remove, it must
        // miss.
        const auto found = cursor.find(e.first, e.second);
        ASSERT_EQ(found.has_value(), add) << step;
        if (add) {
            // next from the found pair must give the record number of the set's successor, or
            // nothing when the pair is the last.
            const auto after = std::next(reference.find(e));
            const auto next = cursor.next();
            ASSERT_EQ(next.has_value(), after != reference.end()) << step;
            if (next) {
                ASSERT_EQ(next->recno, after->second) << step;
            }
        }
        if (step % 500 == 0) expectSame(tag, reference);
    }
    expectSame(tag, reference);
}

TEST_F(CdxTagChanges, TreeGrowsToThreeLevelsAndShrinksBackToOneLeaf) {
    CdxTag& tag = addTag(testing::characterTag("NAME", 30));
    std::mt19937 rng(11);
    std::vector<Entry> entries;
    // 3000 random 20-letter texts are padded to 30 bytes; keys this long push the tree to at least
    // three levels.
    for (uint32_t r = 1; r <= 3000; ++r) {
        std::string text(20, ' ');
        for (char& c : text)
            c = static_cast<char>('A' + rng() % 26);
        entries.emplace_back(paddedKey(text, 30), r);
    }
    for (const Entry& e : entries)
        ASSERT_TRUE(tag.insert(e.first, e.second));
    EXPECT_GE(levelsOf(tag), 3);
    std::set<Entry> reference(entries.begin(), entries.end());
    expectSame(tag, reference);
    const uint64_t grown = fileSize();

    // Removing in shuffled order empties leaves all over the tree, not just at one end.
    std::shuffle(entries.begin(), entries.end(), rng);
    for (size_t i = 0; i < entries.size(); ++i) {
        ASSERT_TRUE(tag.remove(entries[i].first, entries[i].second));
        reference.erase(entries[i]);
        if (i % 250 == 0) expectSame(tag, reference);
    }
    EXPECT_EQ(levelsOf(tag), 1);
    expectSame(tag, reference);

    for (const Entry& e : entries)
        ASSERT_TRUE(tag.insert(e.first, e.second));
    EXPECT_LE(fileSize(), grown);  // freed pages came back into use
    expectSame(tag, std::set<Entry>(entries.begin(), entries.end()));
}

TEST_F(CdxTagChanges, OneKeyRepeatedOverManyPagesKeepsRecordOrder) {
    CdxTag& tag = addTag(testing::characterTag("SAME", 10));
    const auto same = paddedKey("SAME", 10);
    // Record numbers 1..2000 go under one key in shuffled order, and the tag must hold them in
    // ascending order.
    std::vector<uint32_t> recnos(2000);
    for (uint32_t i = 0; i < recnos.size(); ++i)
        recnos[i] = i + 1;
    std::shuffle(recnos.begin(), recnos.end(), std::mt19937(3));
    for (uint32_t r : recnos)
        ASSERT_TRUE(tag.insert(same, r));
    ASSERT_TRUE(tag.insert(paddedKey("SAMD", 10), 5000));
    ASSERT_TRUE(tag.insert(paddedKey("SAMF", 10), 1));
    EXPECT_GE(levelsOf(tag), 2);

    CdxCursor cursor(tag);
    // lowerBound lands on the run's first entry, record 1, whatever the insertion order.
    auto p = cursor.lowerBound(same);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->recno, 1u);
    // upperBound skips the whole run and lands on SAMF, whose record number is also 1. The fourth
    // key byte tells it apart from the run's start.
    p = cursor.upperBound(same);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->recno, 1u);
    EXPECT_EQ(p->key[3], 'F');
    p = cursor.prev();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->recno, 2000u);
    // Removing the odd numbers leaves records 2, 4 ... 2000 under the key.
    for (uint32_t r = 1; r <= 2000; r += 2)
        ASSERT_TRUE(tag.remove(same, r));
    std::set<Entry> reference{{paddedKey("SAMD", 10), 5000}, {paddedKey("SAMF", 10), 1}};
    for (uint32_t r = 2; r <= 2000; r += 2)
        reference.insert({same, r});
    expectSame(tag, reference);
}

TEST_F(CdxTagChanges, RebuildGivesTheSameEntriesAsInsertingOneByOne) {
    CdxTag& inserted = addTag(testing::characterTag("ONE", 12));
    CdxTag& rebuilt = addTag(testing::characterTag("ALL", 12));
    std::mt19937 rng(5);
    std::set<Entry> reference;
    // The same 20000 entries go to one tag by single inserts and to the other by a rebuild from a
    // shuffled batch, which the rebuild must sort.
    std::vector<KeyEntry> batch;
    for (uint32_t r = 1; r <= 20000; ++r) {
        // Keys repeat often, but record numbers are distinct, so every insert adds a new pair.
        const auto key = randomKey(rng, 12);
        reference.insert({key, r});
        batch.push_back({key, r});
        ASSERT_TRUE(inserted.insert(key, r));
    }
    std::shuffle(batch.begin(), batch.end(), rng);
    rebuilt.rebuild(std::move(batch));
    expectSame(inserted, reference);
    expectSame(rebuilt, reference);

    const uint64_t size = fileSize();
    CdxKeyBatch again(12);
    for (const Entry& e : reference)
        again.add(e.first, e.second);
    rebuilt.rebuild(std::move(again));
    EXPECT_EQ(fileSize(), size);  // the old pages were reused
    expectSame(rebuilt, reference);
    // A rebuilt tree takes further changes like any other.
    ASSERT_TRUE(rebuilt.remove(reference.begin()->first, reference.begin()->second));
    reference.erase(reference.begin());
    ASSERT_TRUE(rebuilt.insert(paddedKey("ZZZ", 12), 7));
    reference.insert({paddedKey("ZZZ", 12), 7});
    expectSame(rebuilt, reference);
}

TEST_F(CdxTagChanges, RebuildOfNothingLeavesAnEmptyRootLeaf) {
    CdxTag& tag = addTag(testing::characterTag("E", 8));
    ASSERT_TRUE(tag.insert(paddedKey("X", 8), 1));
    tag.rebuild(std::vector<KeyEntry>{});
    expectSame(tag, {});
    EXPECT_EQ(levelsOf(tag), 1);
}

TEST_F(CdxTagChanges, UniqueTagKeepsTheFirstRecordOfEachKey) {
    CdxTag& tag = addTag(testing::characterTag("U", 6, true));
    // A unique tag refuses a second record for the same key: K keeps record 5 although 3 is lower,
    // while L takes record 3.
    EXPECT_TRUE(tag.insert(paddedKey("K", 6), 5));
    EXPECT_FALSE(tag.insert(paddedKey("K", 6), 3));
    EXPECT_TRUE(tag.insert(paddedKey("L", 6), 3));
    expectSame(tag, {{paddedKey("K", 6), 5}, {paddedKey("L", 6), 3}});

    // Rebuild replaces the contents, so K/5 and L/3 go. Of the two K entries, K/2 is kept (the
    // lower record number), not K/9, which comes first in the batch.
    std::vector<KeyEntry> batch{
        {paddedKey("K", 6), 9}, {paddedKey("K", 6), 2}, {paddedKey("A", 6), 4}};
    tag.rebuild(std::move(batch));
    expectSame(tag, {{paddedKey("A", 6), 4}, {paddedKey("K", 6), 2}});
}

TEST_F(CdxTagChanges, ClearLeavesAnEmptyTagAndFreesItsPages) {
    CdxTag& tag = addTag(testing::characterTag("C", 20));
    auto fill = [&] {
        for (uint32_t r = 1; r <= 2000; ++r)
            tag.insert(paddedKey(std::to_string(r * 7919 % 2003), 20), r);
    };
    fill();
    const uint64_t size = fileSize();
    // After clear, refilling with the same keys must give exactly the earlier file size, so the
    // cleared pages are used again.
    tag.clear();
    expectSame(tag, {});
    EXPECT_EQ(levelsOf(tag), 1);
    fill();
    EXPECT_EQ(fileSize(), size);
}

TEST_F(CdxTagChanges, KeysAddedInOrderFillTheirPages) {
    CdxTag& tag = addTag(testing::characterTag("SEQ", 10));
    std::set<Entry> reference;
    for (uint32_t r = 1; r <= 5000; ++r) {
        char text[11];
        // Ten zero-padded digits make text order equal numeric order, so each new key sorts after
        // all the keys already held.
        std::snprintf(text, sizeof text, "%010u", r);
        reference.insert({paddedKey(text, 10), r});
        ASSERT_TRUE(tag.insert(paddedKey(text, 10), r));
    }
    expectSame(tag, reference);
    const uint64_t appended = fileSize();
    CdxTag& bulk = addTag(testing::characterTag("BULK", 10));
    // Taken after adding the empty BULK tag, so the difference counts only what the rebuild adds.
    const uint64_t before = fileSize();
    CdxKeyBatch batch(10);
    for (const Entry& e : reference)
        batch.add(e.first, e.second);
    bulk.rebuild(std::move(batch));
    // Appending leaves every page but the last full, as a rebuild does.
    EXPECT_LE(appended - 2048, (fileSize() - before) * 11 / 10);
}

TEST_F(CdxTagChanges, CursorFindsItsPlaceAfterTheTagChanged) {
    CdxTag& tag = addTag(testing::characterTag("P", 4));
    for (uint32_t r = 1; r <= 500; ++r)
        tag.insert(paddedKey(std::to_string(1000 + r), 4), r);
    CdxCursor cursor(tag);
    // Keys 1001..1500 carry records 1..500, so key 1250 goes with record 250.
    auto p = cursor.find(paddedKey("1250", 4), 250);
    ASSERT_TRUE(p);
    tag.remove(paddedKey("1250", 4), 250);  // the entry under the cursor goes
    p = cursor.next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->recno, 251u);
    // The repeated remove reports false and is ignored; the insert then puts 1250/250 back for
    // prev to find.
    tag.remove(paddedKey("1250", 4), 250);
    tag.insert(paddedKey("1250", 4), 250);
    p = cursor.prev();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->recno, 250u);
    // Keys 1001..1240 are removed; prev from 250 must still reach 249, which remains.
    for (uint32_t r = 1; r <= 240; ++r)
        tag.remove(paddedKey(std::to_string(1000 + r), 4), r);
    p = cursor.prev();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->recno, 249u);
}

TEST_F(CdxTagChanges, WrittenTagsReadBackWithTheirDefinition) {
    // Fields in order: name, key, filter, key length, fill, descending, unique. The mixed-case
    // name reads back upper-cased.
    TagSpec spec{"Fecha", "DTOS(FECHA)+Str( NUMERO, 6,0)", "!DELETED()", 14, ' ', true, false};
    addTag(spec).insert(paddedKey("20240101", 14), 3);
    TagSpec number{"NUM", "NUMERO", "", 8, 0, false, true};
    const cdx::NumericKey n1666 = cdx::encodeNumericKey(1666);
    addTag(number).insert(n1666, 9);
    index_ = CdxIndex::create(dir_.file("OTHER.CDX"));  // drops the handle on T.CDX

    CdxIndex reopened = CdxIndex::open(File::open(path_, OpenMode::Shared, true));
    ASSERT_EQ(reopened.tagCount(), 2u);
    const TagSpec& back = reopened.tag(0).spec();
    EXPECT_EQ(back.name, "FECHA");
    EXPECT_EQ(back.keyExpr, spec.keyExpr);
    EXPECT_EQ(back.forExpr, spec.forExpr);
    EXPECT_EQ(back.keyLength, 14);
    EXPECT_TRUE(back.descending);
    EXPECT_FALSE(back.unique);
    EXPECT_TRUE(reopened.tag(1).spec().unique);
    reopened.tag(1).setFill(0);
    EXPECT_EQ(entriesOf(reopened.tag(0)), (std::vector<Entry>{{paddedKey("20240101", 14), 3}}));
    const auto numbers = entriesOf(reopened.tag(1));
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(cdx::decodeNumericKey(std::span<const uint8_t, 8>(numbers[0].first.data(), 8)), 1666);
}

}  // namespace
}  // namespace xbase
