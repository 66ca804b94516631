// How a memo reaches the file: an unchanged text is not written, a changed
// one goes to fresh blocks while the old ones keep the old text, and a
// durable open puts the memo on the disk before the record that points at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/byte_order.h"
#include "xbase/file.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;

const std::vector<FieldSpec> kFields = {
    {"NUMERO", 'N', 6, 0},
    {"NOTAS", 'M', 10, 0},
};

std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text stored at a block of a memo file, read from its bytes.
std::string memoAt(const std::vector<uint8_t>& fpt, uint32_t block) {
    const size_t offset = size_t{block} * 64;
    if (offset + 8 > fpt.size()) return "(past the end)";
    const uint32_t length = readBe32(fpt.data() + offset + 4);
    if (offset + 8 + length > fpt.size()) return "(cut short)";
    return {fpt.begin() + static_cast<std::ptrdiff_t>(offset + 8),
            fpt.begin() + static_cast<std::ptrdiff_t>(offset + 8 + length)};
}

// The block number record 1's memo field holds, from the table's bytes.
uint32_t memoBlockOfFirstRecord(const std::string& dbf) {
    const std::vector<uint8_t> bytes = bytesOf(dbf);
    const uint16_t headerLength = readLe16(bytes.data() + 8);
    const std::string digits(bytes.begin() + headerLength + 1 + 6,
                             bytes.begin() + headerLength + 1 + 6 + 10);
    return static_cast<uint32_t>(std::stoul(digits));
}

class MemoWriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Table::create(dbf(), kFields);
        auto t = Table::open(dbf(), OpenOptions::exclusiveUse());
        t->createTag("NUMERO", "NUMERO");
        t->append();
        t->putNumber("NUMERO", 1);
        t->putString("NOTAS", kOldText);
        t->close();
    }
    void TearDown() override { File::setObserver(nullptr); }

    std::string dbf() const { return dir.file("Notas.DBF"); }
    std::string fpt() const { return dir.file("Notas.fpt"); }

    std::unique_ptr<Table> openShared(bool durable) const {
        OpenOptions options;
        options.durable = durable;
        auto t = Table::open(dbf(), options);
        t->goTo(1);
        EXPECT_TRUE(t->lockRecord());
        return t;
    }

    static inline const std::string kOldText = "Dieta sin sal, dos litros de agua diarios";
    TempDir dir;
};

TEST_F(MemoWriteTest, AMemoPutBackUnchangedLeavesTheMemoFileByteIdentical) {
    const std::vector<uint8_t> before = bytesOf(fpt());
    for (const bool durable : {false, true}) {
        auto t = openShared(durable);
        t->putString("NOTAS", kOldText);
        t->putNumber("NUMERO", 1);
        EXPECT_FALSE(t->modified());
        t->commit();
        t->close();
        EXPECT_EQ(bytesOf(fpt()), before) << (durable ? "durable" : "not durable");
    }
}

TEST_F(MemoWriteTest, AChangedMemoGoesToFreshBlocksAndTheOldOnesKeepTheOldText) {
    const uint32_t oldBlock = memoBlockOfFirstRecord(dbf());
    const uint64_t oldSize = std::filesystem::file_size(fpt());
    auto t = openShared(false);
    t->putString("NOTAS", "Corto");  // would fit the old blocks
    t->commit();
    const uint32_t newBlock = memoBlockOfFirstRecord(dbf());
    EXPECT_EQ(uint64_t{newBlock} * 64, oldSize);
    const std::vector<uint8_t> bytes = bytesOf(fpt());
    EXPECT_EQ(memoAt(bytes, oldBlock), kOldText);
    EXPECT_EQ(memoAt(bytes, newBlock), "Corto");
    EXPECT_EQ(readBe32(bytes.data()), newBlock + 1);  // the next free block
    EXPECT_EQ(t->getString("NOTAS"), "Corto");
}

// Whenever the table file is written, the record on the disk must point at a
// whole memo: the old text, until the record that points elsewhere is there.
struct RecordWriteWatch {
    static inline std::string dbf, fpt, oldText;
    static inline uint32_t oldBlock = 0;
    static inline std::vector<std::string> findings;
    static inline int dbfWrites = 0;

    static void observe(FileEvent event, const std::string& path) {
        if (event != FileEvent::Write || path != dbf) return;
        ++dbfWrites;
        const std::string stored = memoAt(bytesOf(fpt), oldBlock);
        if (stored != oldText) findings.push_back("old memo holds \"" + stored + "\"");
        const uint32_t pointed = memoBlockOfFirstRecord(dbf);
        const std::string text = memoAt(bytesOf(fpt), pointed);
        if (pointed != oldBlock && text != "Corto")
            findings.push_back("record points at \"" + text + "\"");
    }
};

TEST_F(MemoWriteTest, TheOldTextStaysOnTheDiskUntilTheRecordPointsElsewhere) {
    RecordWriteWatch::dbf = dbf();
    RecordWriteWatch::fpt = fpt();
    RecordWriteWatch::oldText = kOldText;
    RecordWriteWatch::oldBlock = memoBlockOfFirstRecord(dbf());
    auto t = openShared(true);
    t->putString("NOTAS", "Corto");
    File::setObserver(&RecordWriteWatch::observe);
    t->commit();
    File::setObserver(nullptr);
    EXPECT_GT(RecordWriteWatch::dbfWrites, 0);
    EXPECT_TRUE(RecordWriteWatch::findings.empty()) << RecordWriteWatch::findings.front();
}

// Writes and syncs as they happen, by file name.
struct EventLog {
    static inline std::vector<std::pair<FileEvent, std::string>> events;
    static void observe(FileEvent event, const std::string& path) {
        events.emplace_back(event, std::filesystem::path(path).filename().string());
    }
    static size_t firstOf(FileEvent event, const std::string& file) {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == std::pair{event, file}) return i;
        return events.size();
    }
    static size_t lastOf(FileEvent event, const std::string& file) {
        size_t last = events.size();
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == std::pair{event, file}) last = i;
        return last;
    }
    static size_t count(FileEvent event) {
        return static_cast<size_t>(std::count_if(
            events.begin(), events.end(), [event](const auto& e) { return e.first == event; }));
    }
};

TEST_F(MemoWriteTest, ADurableMemoUpdateSyncsTheMemoFileBeforeTheRecordIsWritten) {
    EventLog::events.clear();
    auto t = openShared(true);
    t->putString("NOTAS", "Texto nuevo");
    t->putNumber("NUMERO", 2);  // a key changes too
    File::setObserver(&EventLog::observe);
    t->commit();
    File::setObserver(nullptr);
    const size_t end = EventLog::events.size();
    const size_t fptSync = EventLog::firstOf(FileEvent::Sync, "Notas.fpt");
    ASSERT_LT(fptSync, end);
    EXPECT_LT(EventLog::lastOf(FileEvent::Write, "Notas.fpt"), fptSync);
    const size_t dbfWrite = EventLog::firstOf(FileEvent::Write, "Notas.DBF");
    ASSERT_LT(dbfWrite, end);
    EXPECT_LT(fptSync, dbfWrite);
    EXPECT_LT(fptSync, EventLog::firstOf(FileEvent::Write, "Notas.cdx"));
    // The table and index files are on the disk when commit returns.
    for (const char* file : {"Notas.DBF", "Notas.cdx"}) {
        const size_t sync = EventLog::lastOf(FileEvent::Sync, file);
        ASSERT_LT(sync, end) << file;
        EXPECT_LT(EventLog::lastOf(FileEvent::Write, file), sync) << file;
    }
    EXPECT_EQ(EventLog::count(FileEvent::Sync), 3u);
}

TEST_F(MemoWriteTest, ACommitThatChangedNothingWritesNothing) {
    for (const bool durable : {false, true}) {
        EventLog::events.clear();
        auto t = openShared(durable);
        File::setObserver(&EventLog::observe);
        t->putString("NOTAS", kOldText);
        t->commit();
        t->unlockAll();
        t->close();
        File::setObserver(nullptr);
        EXPECT_TRUE(EventLog::events.empty()) << (durable ? "durable: " : "") << "the "
                                              << EventLog::events.front().second << " changed";
    }
}

// A put of the value a field holds is no change; one of another value is,
// until the field holds its own value again.
struct SameValueCase {
    const char* field;
    Value held;
    Value other;
};

class SameValueTest : public ::testing::TestWithParam<SameValueCase> {};

TEST_P(SameValueTest, APutOfTheHeldValueLeavesNoPendingChange) {
    const SameValueCase& c = GetParam();
    TempDir dir;
    Table::create(dir.file("T.DBF"), {{"TEXTO", 'C', 10, 0},
                                      {"CIFRA", 'N', 7, 2},
                                      {"FECHA", 'D', 8, 0},
                                      {"SI", 'L', 1, 0},
                                      {"NOTAS", 'M', 10, 0}});
    auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
    t->append();
    t->put(c.field, c.held);
    t->commit();
    EXPECT_FALSE(t->modified());
    t->put(c.field, c.held);
    EXPECT_FALSE(t->modified());
    t->put(c.field, c.other);
    EXPECT_TRUE(t->modified());
    t->put(c.field, c.held);
    EXPECT_FALSE(t->modified());
}

Value memo(const std::string& text) {
    Value v = Value::character(text);
    v.type = ValueType::Memo;
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    EveryFieldType, SameValueTest,
    ::testing::Values(SameValueCase{"TEXTO", Value::character("Ana"), Value::character("Eva")},
                      SameValueCase{"CIFRA", Value::numeric(12.5), Value::numeric(12.51)},
                      SameValueCase{"FECHA", Value::ofDate(*Date::fromYmd(2020, 2, 29)),
                                    Value::ofDate(Date())},
                      SameValueCase{"SI", Value::ofLogical(true), Value::ofLogical(false)},
                      SameValueCase{"NOTAS", memo("línea"), memo("")},
                      SameValueCase{"NOTAS", memo(""), memo(" ")}),
    [](const auto& test) { return std::string(test.param.field) + std::to_string(test.index); });

TEST(TableChanges, DeletingADeletedRecordOrRecallingALiveOneIsNoChange) {
    TempDir dir;
    Table::create(dir.file("T.DBF"), {{"TEXTO", 'C', 10, 0}});
    auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
    t->append();
    t->commit();
    t->recall();
    EXPECT_FALSE(t->modified());
    t->deleteRecord();
    EXPECT_TRUE(t->modified());
    t->commit();
    t->deleteRecord();
    EXPECT_FALSE(t->modified());
}

TEST(TableChanges, AnAppendedRecordIsAChangeEvenLeftBlank) {
    TempDir dir;
    Table::create(dir.file("T.DBF"), {{"TEXTO", 'C', 10, 0}});
    auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
    t->append();
    t->putString("TEXTO", "");
    EXPECT_TRUE(t->modified());
    t->close();
    EXPECT_EQ(Table::open(dir.file("T.DBF"))->recCount(), 1u);
}

}  // namespace
}  // namespace xbase
