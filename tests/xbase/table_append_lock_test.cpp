// An append in shared mode takes the lock of the record it adds before it
// writes anything, so that no other workstation can lock and change that
// record between its writing and its locking.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;

std::unique_ptr<Table> openShared(const std::string& path) {
    return Table::open(path);
}

// A table with a tag and a memo field holding two records.
std::string makeNotes(const TempDir& dir) {
    const std::string path = dir.file("Notas.DBF");
    Table::create(path, {{"NUMERO", 'N', 6, 0}, {"NOTA", 'M', 10, 0}});
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    t->createTag("NUMERO", "Str(NUMERO,6,0)");
    for (int n : {1, 2}) {
        t->append();
        t->putNumber("NUMERO", n);
        t->putString("NOTA", "nota " + std::to_string(n));
    }
    t->close();
    return path;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> filesOf(const TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const char* name : {"Notas.DBF", "Notas.cdx", "Notas.fpt"})
        files[name] = bytesOf(dir.file(name));
    return files;
}

ErrorCode appendError(Table& t) {
    try {
        t.append();
    } catch (const Error& e) {
        return e.code();
    }
    ADD_FAILURE() << "the append went ahead";
    return ErrorCode::Io;
}

// Two shared handles on one table of two records: the writer appends while
// the other holds locks in its way.
struct TableAppendLock : ::testing::Test {
    TempDir dir;
    const std::string path = makeNotes(dir);
    std::unique_ptr<Table> writer = openShared(path);
    std::unique_ptr<Table> other = openShared(path);
};

TEST_F(TableAppendLock, AppendFailsAndWritesNothingWhileAnotherHolderHasTheNextRecord) {
    ASSERT_TRUE(other->lockRecord(3));
    const auto before = filesOf(dir);

    EXPECT_EQ(appendError(*writer), ErrorCode::LockFailed);

    EXPECT_EQ(filesOf(dir), before);
    EXPECT_EQ(other->recCount(), 2u);
}

TEST_F(TableAppendLock, AppendFailsWhileAnotherHolderHasTheFileLocked) {
    ASSERT_TRUE(other->lockFile());
    const auto before = filesOf(dir);
    EXPECT_EQ(appendError(*writer), ErrorCode::LockFailed);
    EXPECT_EQ(filesOf(dir), before);
}

TEST_F(TableAppendLock, AFailedAppendLetsTheHeaderLockGoForOthersToAppend) {
    ASSERT_TRUE(other->lockRecord(3));
    EXPECT_EQ(appendError(*writer), ErrorCode::LockFailed);

    other->append();  // its own lock on record 3 is no obstacle to itself
    EXPECT_EQ(other->recno(), 3u);
    other->putNumber("NUMERO", 3);
    other->commit();
    other->unlockAll();

    writer->append();
    EXPECT_EQ(writer->recno(), 4u);
    EXPECT_TRUE(writer->isRecordLocked(4));
}

TEST_F(TableAppendLock, AppendSucceedsOnceTheNextRecordIsReleased) {
    ASSERT_TRUE(other->lockRecord(3));
    EXPECT_EQ(appendError(*writer), ErrorCode::LockFailed);
    other->unlockRecord(3);

    writer->append();
    writer->putNumber("NUMERO", 3);
    writer->commit();
    EXPECT_EQ(writer->recno(), 3u);
    EXPECT_FALSE(other->lockRecord(3));  // the new record is the writer's
    writer->unlockAll();
    EXPECT_EQ(other->recCount(), 3u);
    other->goTo(3);
    EXPECT_EQ(other->getNumber("NUMERO"), 3);
}

TEST_F(TableAppendLock, AHandleHoldingTheFileLockAppendsAndKeepsItsFileLock) {
    ASSERT_TRUE(writer->lockFile());
    writer->append();
    writer->putNumber("NUMERO", 3);
    writer->commit();
    writer->unlockRecord(3);
    EXPECT_FALSE(other->lockRecord(3));
    EXPECT_FALSE(other->lockRecord(1));
    writer->unlockAll();
    EXPECT_TRUE(other->lockRecord(3));
}

}  // namespace
}  // namespace xbase
