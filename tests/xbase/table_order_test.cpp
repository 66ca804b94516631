/*
 * Tests walking and seeking through tags, with filters, deletion, key changes, pack, reopening,
 * reindex and two fixture tables. Most tests build the same consultation table from kVisits
 * through consultations, which appends the visits and commits before returning it open for
 * exclusive use. Orders are picked by name, in any case, or by number. walk goes top to bottom,
 * while walkBack gives the bottom-to-top sequence unreversed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/xbase/support/temp_dir.h"
#include "tests/xbase/table_test_support.h"
#include "tools/dbfutil/verify.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::walk;

using testing::TempDir;

// Six right-justified digits of the number plus the eight-character DToS date: 14 characters.
constexpr const char* kConsultationKey = "Str( NUMERO, 6,0)+DToS( FECHA )";

struct Visit {
    int patient;
    const char* date;  // YYYYMMDD or blanks
};

// A consultation table with a descending PRINCIPAL tag and an ascending one after it.
std::unique_ptr<Table> consultations(const TempDir& dir, const std::vector<Visit>& visits) {
    const std::string path = dir.file("Consulta1.DBF");
    Table::create(path, {{"NUMERO", 'N', 6, 0}, {"FECHA", 'D', 8, 0}, {"PESO", 'N', 6, 2}});
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    t->createTag("PRINCIPAL", kConsultationKey, true);
    t->createTag("FECHA", "FECHA");
    for (const Visit& v : visits) {
        t->append();
        t->putNumber("NUMERO", v.patient);
        t->putDate("FECHA", *Date::fromDtos(v.date));
    }
    t->commit();
    return t;
}

// Unlike walk, the result is left bottom-to-top.
std::vector<uint32_t> walkBack(Table& t) {
    std::vector<uint32_t> order;
    for (t.goBottom(); !t.bof(); t.skip(-1))
        order.push_back(t.recno());
    return order;
}

// Patient 7 has four visits, one with an empty date, so descending ties and blank dates both show.
const std::vector<Visit> kVisits = {
    {7, "20120305"}, {3, "20100101"},  {7, "20100615"},
    {7, "        "}, {12, "20200202"}, {7, "20130101"},
};

TEST(TableOrder, DescendingTagWalksNewestFirstWithEmptyDatesLast) {
    TempDir dir;
    auto t = consultations(dir, kVisits);
    t->setOrder("principal");
    // Keys in descending order: "    12" beats "     7" because '1' is above a blank. Patient 7's
    // dates then run 2013, 2012, 2010 (records 6, 1, 3), and blanks (record 4) sort below digits.
    // Patient 3's record 2 comes last.
    EXPECT_EQ(walk(*t), (std::vector<uint32_t>{5, 6, 1, 3, 4, 2}));
    EXPECT_EQ(walkBack(*t), (std::vector<uint32_t>{2, 4, 3, 1, 6, 5}));
    t->setOrder("FECHA");  // ascending: the empty date first
    EXPECT_EQ(walk(*t).front(), 4u);
    // tagDescending counts from 0 while setOrder by number counts from 1: index 0 is PRINCIPAL.
    EXPECT_FALSE(t->tagDescending(1));
    EXPECT_TRUE(t->tagDescending(0));
    EXPECT_EQ(t->tagKeyExpr(0), kConsultationKey);
}

TEST(TableOrder, SoftSeekOfAPatientOnTheDescendingTagLandsOnTheNewestConsultation) {
    TempDir dir;
    auto t = consultations(dir, kVisits);
    t->setOrder("PRINCIPAL");
    // A soft seek with only the six-character number prefix finds the first key of patient 7 in
    // the tag's order, the newest visit.
    EXPECT_TRUE(t->seek(Value::character("     7"), true));
    EXPECT_EQ(t->recno(), 6u);  // 2013-01-01
    EXPECT_TRUE(t->seek(Value::character("     720120305")));
    EXPECT_EQ(t->recno(), 1u);
    EXPECT_TRUE(t->seek(Value::character("     7        ")));
    EXPECT_EQ(t->recno(), 4u);
    // Patient 5 has no consultation: a soft seek lands on the next in the
    // order's direction (patient 3), an exact seek at EOF.
    EXPECT_FALSE(t->seek(Value::character("     5"), true));
    // In descending order, the next key after where patient 5 would stand belongs to patient 3.
    EXPECT_EQ(t->recno(), 2u);
    EXPECT_FALSE(t->seek(Value::character("     5")));
    EXPECT_TRUE(t->eof());
    // No key ranks below patient 1 in this descending order, so even a soft seek ends at EOF.
    EXPECT_FALSE(t->seek(Value::character("     1"), true));
    EXPECT_TRUE(t->eof());
}

TEST(TableOrder, SeeksOnAscendingTagsOfEveryKeyType) {
    TempDir dir;
    const std::string path = dir.file("Tipos.dbf");
    Table::create(path, {{"N", 'N', 8, 2}, {"D", 'D', 8, 0}, {"L", 'L', 1, 0}, {"C", 'C', 10, 0}});
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    const double numbers[] = {5.5, -3.25, 0, 1000, -1000.5};
    for (int i = 0; i < 5; ++i) {
        t->append();
        t->putNumber("N", numbers[i]);
        // Record i+1 gets January 5-i, so record 3 has January 3; the tags are created afterwards
        // from the records already written.
        t->putDate("D", *Date::fromYmd(2020, 1, 5 - i));
        t->putLogical("L", i % 2 == 0);
        t->putString("C", std::string(1, static_cast<char>('e' - i)) + "ñ");
    }
    t->createTag("N", "N");
    t->createTag("D", "D");
    t->createTag("L", "L");
    t->createTag("C", "Upper(C)");
    t->setOrder("N");
    // Ascending by value: -1000.5, -3.25, 0, 5.5, 1000.
    EXPECT_EQ(walk(*t), (std::vector<uint32_t>{5, 2, 3, 1, 4}));
    EXPECT_TRUE(t->seek(Value::numeric(-3.25)));
    EXPECT_EQ(t->recno(), 2u);
    EXPECT_FALSE(t->seek(Value::numeric(1), true));
    // A soft seek for 1 lands on the next larger key, 5.5 in record 1.
    EXPECT_EQ(t->recno(), 1u);
    t->setOrder("D");
    EXPECT_TRUE(t->seek(Value::ofDate(*Date::fromYmd(2020, 1, 3))));
    EXPECT_EQ(t->recno(), 3u);
    t->setOrder("L");
    EXPECT_TRUE(t->seek(Value::ofLogical(false)));
    // Records 2 and 4 are false; the tie goes to the lower record number.
    EXPECT_EQ(t->recno(), 2u);
    t->setOrder("c");
    EXPECT_TRUE(t->seek(Value::character("C\xD1")));
    EXPECT_EQ(t->recno(), 3u);
    // A numeric value against a character key throws, as does an unknown tag name.
    EXPECT_THROW(t->seek(Value::numeric(3)), Error);
    EXPECT_THROW(t->setOrder("NADA"), Error);
}

TEST(TableOrder, FilterAndHiddenDeletedRecordsApplyToSeeksAndSkips) {
    TempDir dir;
    auto t = consultations(dir, kVisits);
    t->goTo(6);
    t->deleteRecord();
    t->commit();
    Table::setHideDeleted(true);
    t->setOrder("PRINCIPAL");
    // Record 6 is deleted and hidden, so patient 7's newest live visit is record 1.
    EXPECT_TRUE(t->seek(Value::character("     7"), true));
    EXPECT_EQ(t->recno(), 1u);  // the newest live consultation
    t->setFilter("FECHA >= SToD('20120101') .OR. Empty(FECHA)");
    // Only records 5, 1 and 4 pass the filter, in descending order; patient 3's 2010 visit fails
    // it, so the exact seek below finds nothing.
    EXPECT_EQ(walk(*t), (std::vector<uint32_t>{5, 1, 4}));
    EXPECT_FALSE(t->seek(Value::character("     3")));
    t->clearFilter();
    // Hiding deleted records is set on Table itself rather than on one table, so it is reset
    // before the test ends.
    Table::setHideDeleted(false);
    EXPECT_EQ(walk(*t).size(), 6u);
}

TEST(TableOrder, KeyChangesMoveRecordsAndKeepTheTagExact) {
    TempDir dir;
    auto t = consultations(dir, kVisits);
    t->setOrder("PRINCIPAL");
    t->goTo(2);
    t->putNumber("NUMERO", 99);
    t->commit();
    // Number 99 is now the largest key, so record 2 leads the descending order.
    EXPECT_EQ(walk(*t).front(), 2u);
    t->goTo(5);
    t->deleteRecord();
    t->pack();
    EXPECT_EQ(t->recCount(), 5u);
    // Pack removed record 5, so old record 6 became record 5; the tag has to follow the
    // renumbering.
    EXPECT_EQ(walk(*t), (std::vector<uint32_t>{2, 5, 1, 3, 4}));
    t->close();
    EXPECT_TRUE(dbfutil::verifyTable(dir.file("consulta1.dbf")).empty());
}

TEST(TableOrder, TagsSurviveReopeningAndReindex) {
    TempDir dir;
    consultations(dir, kVisits)->close();
    auto t = Table::open(dir.file("CONSULTA1.dbf"), OpenOptions::exclusiveUse());
    // Reopening finds both tags again from the index file.
    ASSERT_EQ(t->tagCount(), 2u);
    t->setOrder(size_t{1});
    const auto before = walk(*t);
    t->reindex();
    EXPECT_EQ(walk(*t), before);
    t->close();
    EXPECT_TRUE(dbfutil::verifyTable(dir.file("Consulta1.DBF")).empty());
}

TEST(TableOrder, CreatingATableOverAnOldOneDropsItsStaleIndex) {
    TempDir dir;
    consultations(dir, kVisits)->close();
    Table::create(dir.file("Consulta1.DBF"), {{"NUMERO", 'N', 6, 0}});
    auto t = Table::open(dir.file("Consulta1.DBF"));
    // The new table opens without tags even though an index of the same name existed.
    EXPECT_EQ(t->tagCount(), 0u);
}

TEST(TableOrder, FixtureTagsWalkInBothDirectionsAndAgreeWithTheirKeys) {
    TempDir dir;
    for (const char* name : {"BIG.DBF", "BIG.CDX", "BIG.FPT"})
        std::filesystem::copy_file(testing::fixturePath(name), dir.file(name));
    auto t = Table::open(dir.file("BIG.DBF"));
    ASSERT_EQ(t->tagCount(), 7u);
    t->setOrder("NOMBRE");
    std::string previous;
    size_t count = 0;
    for (t->goTop(); !t->eof(); t->skip(), ++count) {
        std::string key = t->get("NOMBRE").text;
        for (char& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Names are uppercased before comparison, and each must be no smaller than the one before.
        EXPECT_LE(previous, key);
        previous = key;
    }
    EXPECT_EQ(count, 5300u);
    t->setOrder("PRINCIPAL");
    EXPECT_EQ(walkBack(*t).size(), 5300u);
    // The FOR tag holds only records whose condition held, so every record the walk reaches is
    // active.
    t->setOrder("ACTIVOS");  // a FOR tag: only active patients
    for (t->goTop(); !t->eof(); t->skip())
        ASSERT_TRUE(t->getLogical("ACTIVO"));
    EXPECT_TRUE(dbfutil::verifyTable(dir.file("BIG.DBF")).empty());
}

TEST(TableOrder, ChangesToAFixtureKeepItsForAndUniqueTagsConsistent) {
    TempDir dir;
    for (const char* name : {"MISC.DBF", "MISC.cdx"})
        std::filesystem::copy_file(testing::fixturePath(name), dir.file(name));
    auto t = Table::open(dir.file("MISC.DBF"), OpenOptions::exclusiveUse());
    for (uint32_t r = 1; r <= 40; ++r) {
        t->goTo(r);
        // Rewriting N moves keys in every tag built on it; closing writes the changes, and
        // verifyTable then checks them.
        t->putNumber("N", t->getNumber("N") + 1000);
    }
    t->append();
    t->putNumber("N", 7);
    t->putString("C", "nuevo");
    t->close();
    EXPECT_EQ(dbfutil::verifyTable(dir.file("MISC.DBF")), std::vector<std::string>{});
}

}  // namespace
}  // namespace xbase
