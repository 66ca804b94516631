#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;

std::unique_ptr<Table> openShared(const std::string& path, int timeoutMs = 0,
                                  bool durable = false) {
    OpenOptions options;
    options.lockTimeoutMs = timeoutMs;
    options.durable = durable;
    return Table::open(path, options);
}

std::string makeCounters(const TempDir& dir) {
    const std::string path = dir.file("Vitaplena.DBF");
    Table::create(path, {{"NUMPAC", 'N', 8, 0}, {"NOTA", 'C', 10, 0}});
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    t->append();
    t->putNumber("NUMPAC", 0);
    t->close();
    return path;
}

TEST(TableSharing, TwoHandlesInOneProcessExcludeEachOthersRecordLocks) {
    TempDir dir;
    const std::string path = makeCounters(dir);
    auto a = openShared(path);
    auto b = openShared(path);
    ASSERT_TRUE(a->lockRecord(1));
    EXPECT_FALSE(b->lockRecord(1));
    EXPECT_FALSE(b->lockFile());
    a->unlockRecord(1);
    EXPECT_TRUE(b->lockRecord(1));
    EXPECT_FALSE(a->lockFile());
}

TEST(TableSharing, ChangesNeedTheRecordLockedInSharedMode) {
    TempDir dir;
    auto t = openShared(makeCounters(dir));
    t->goTop();
    EXPECT_THROW(t->putNumber("NUMPAC", 1), Error);
    ASSERT_TRUE(t->lockRecord());
    t->putNumber("NUMPAC", 1);
    t->unlockAll();
}

TEST(TableSharing, AHandleSeesRecordsAndChangesMadeThroughAnother) {
    TempDir dir;
    const std::string path = makeCounters(dir);
    auto a = openShared(path);
    auto b = openShared(path);
    a->append();
    a->putString("NOTA", "nueva");
    a->commit();
    a->unlockAll();
    EXPECT_EQ(b->recCount(), 2u);
    b->goBottom();
    EXPECT_EQ(b->getString("NOTA"), "nueva     ");
    ASSERT_TRUE(a->lockRecord(1));
    a->goTo(1);
    a->putNumber("NUMPAC", 41);
    a->unlockAll();
    b->goTo(1);
    EXPECT_EQ(b->getNumber("NUMPAC"), 41);
}

TEST(TableSharing, ExclusiveAndSharedOpensExcludeEachOther) {
    TempDir dir;
    const std::string path = makeCounters(dir);
    {
        auto shared = openShared(path);
        EXPECT_THROW(Table::open(path, OpenOptions::exclusiveUse()), Error);
    }
    auto exclusive = Table::open(path, OpenOptions::exclusiveUse());
    EXPECT_THROW(openShared(path), Error);
}

// Each child increments the counter under the record lock and appends a row
// carrying the value it drew; a lost update would show as a duplicate value.
void runChild(const std::string& path, int rounds, bool durable) {
    auto t = openShared(path, 10000, durable);
    for (int i = 0; i < rounds; ++i) {
        t->goTo(1);
        if (!t->lockRecord(1)) _exit(2);
        const double next = t->getNumber("NUMPAC") + 1;
        t->putNumber("NUMPAC", next);
        if (durable) t->commit();
        t->unlockRecord(1);
        t->append();
        t->putString("NOTA", std::to_string(static_cast<int>(next)));
        if (durable) t->commit();
        t->unlockAll();
    }
    t->close();
}

TEST(TableSharing, CreatingOverATableInUseFailsAndLeavesItsRecords) {
    TempDir dir;
    const std::string path = makeCounters(dir);
    auto t = openShared(path);
    EXPECT_THROW(Table::create(path, {{"OTRO", 'C', 4, 0}}), Error);
    t->goTo(1);
    EXPECT_EQ(t->recCount(), 1u);
    EXPECT_EQ(t->getNumber("NUMPAC"), 0);
    EXPECT_EQ(t->fieldCount(), 2u);
}

// Children whose changes go out on unlock, or through durable commits.
class TableSharingProcesses : public ::testing::TestWithParam<bool> {};

TEST_P(TableSharingProcesses, DrawingCountersUnderLocksNeverLoseAnUpdate) {
    TempDir dir;
    const std::string path = makeCounters(dir);
    constexpr int kChildren = 4, kRounds = 150;
    std::vector<pid_t> children;
    for (int c = 0; c < kChildren; ++c) {
        const pid_t pid = fork();
        if (pid == 0) {
            try {
                runChild(path, kRounds, GetParam());
            } catch (...) {
                _exit(3);
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto t = openShared(path);
    ASSERT_EQ(t->recCount(), 1u + kChildren * kRounds);
    t->goTo(1);
    EXPECT_EQ(t->getNumber("NUMPAC"), kChildren * kRounds);
    std::set<std::string> drawn;
    for (uint32_t r = 2; r <= t->recCount(); ++r) {
        t->goTo(r);
        drawn.insert(t->getString("NOTA"));
    }
    EXPECT_EQ(drawn.size(), static_cast<size_t>(kChildren * kRounds));
}

INSTANTIATE_TEST_SUITE_P(Commits, TableSharingProcesses, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Durable" : "OnUnlock";
                         });

}  // namespace
}  // namespace xbase
