#include "xbase/record_lock.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;

std::string makeCounters(const TempDir& dir) {
    const std::string path = dir.file("Contador.DBF");
    Table::create(path, {{"VALOR", 'N', 6, 0}});
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    for (int n : {10, 20}) {
        t->append();
        t->putNumber("VALOR", n);
    }
    t->close();
    return path;
}

class RecordLockTest : public ::testing::Test {
  protected:
    std::unique_ptr<Table> open() { return Table::open(path_); }

    TempDir dir_;
    std::string path_ = makeCounters(dir_);
    std::unique_ptr<Table> table_ = open();
    std::unique_ptr<Table> other_ = open();
};

TEST_F(RecordLockTest, HoldsTheCurrentRecordForTheScopeAndWritesItsChangeOnRelease) {
    table_->goTo(2);
    {
        RecordLock lock(*table_);
        EXPECT_EQ(lock.recno(), 2u);
        EXPECT_TRUE(table_->isRecordLocked(2));
        EXPECT_FALSE(other_->lockRecord(2));
        table_->putNumber("VALOR", 21);
    }
    EXPECT_FALSE(table_->isRecordLocked(2));
    ASSERT_TRUE(other_->lockRecord(2));
    other_->goTo(2);
    EXPECT_EQ(other_->getNumber("VALOR"), 21);
}

TEST_F(RecordLockTest, ReleasesTheLockWhenTheScopeEndsInAnException) {
    table_->goTo(1);
    EXPECT_THROW(
        {
            RecordLock lock(*table_, 1);
            throw std::runtime_error("the save went wrong");
        },
        std::runtime_error);
    EXPECT_FALSE(table_->isRecordLocked(1));
    EXPECT_TRUE(other_->lockRecord(1));
}

TEST_F(RecordLockTest, ThrowsLockFailedWhileAnotherHandleHoldsTheRecord) {
    ASSERT_TRUE(other_->lockRecord(1));
    try {
        RecordLock lock(*table_, 1);
        ADD_FAILURE() << "the lock was taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::LockFailed);
        EXPECT_NE(e.description().find("record 1"), std::string::npos) << e.description();
    }
    EXPECT_FALSE(table_->isRecordLocked(1));
}

TEST_F(RecordLockTest, LeavesALockTheHandleHeldBeforeToItsTaker) {
    ASSERT_TRUE(table_->lockRecord(1));
    { RecordLock lock(*table_, 1); }
    EXPECT_TRUE(table_->isRecordLocked(1));
    ASSERT_TRUE(table_->lockFile());
    { RecordLock lock(*table_, 2); }
    EXPECT_FALSE(other_->lockRecord(2));
}

TEST_F(RecordLockTest, ReadsTheCurrentRecordAgainAsAnotherHandleLastWroteIt) {
    table_->goTo(1);
    {
        RecordLock lock(*other_, 1);
        other_->goTo(1);
        other_->putNumber("VALOR", 11);
        other_->commit();
    }
    RecordLock lock(*table_);
    EXPECT_EQ(table_->getNumber("VALOR"), 11);
}

}  // namespace
}  // namespace xbase
