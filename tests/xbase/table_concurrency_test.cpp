// Several processes appending to and changing one table with tags at the same
// time, each under the locks of the shared scheme, while another only reads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <utility>

#include "tests/xbase/support/temp_dir.h"
#include "tools/dbfutil/verify.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;

constexpr int kWriters = 4;
constexpr int kRows = 120;

std::unique_ptr<Table> openShared(const std::string& path, bool durable = false) {
    OpenOptions options;
    options.lockTimeoutMs = 20000;
    options.durable = durable;
    return Table::open(path, options);
}

std::string makeTable(const TempDir& dir) {
    const std::string path = dir.file("Consultas.DBF");
    Table::create(
        path,
        {{"PROC", 'N', 3, 0}, {"SEQ", 'N', 6, 0}, {"NOMBRE", 'C', 20, 0}, {"VALOR", 'N', 8, 0}});
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    t->createTag("PRINCIPAL", "Str(PROC,3,0)+Str(SEQ,6,0)");
    t->createTag("NOMBRE", "NOMBRE");
    t->createTag("VALOR", "Str(VALOR,8,0)", true);
    t->close();
    return path;
}

std::string rowKey(int writer, int seq) {
    char key[16];
    std::snprintf(key, sizeof key, "%3d%6d", writer, seq);
    return key;
}

std::string firstName(int writer, int seq) {
    return "W" + std::to_string(writer) + " R" + std::to_string((seq * 37) % kRows);
}

std::string changedName(int writer, int seq) {
    return "CHANGED " + std::to_string(writer) + " " + std::to_string(seq);
}

// Every third row a writer adds, it goes back to an earlier row of its own,
// found through the tag, and changes the keys of two tags.
bool changesEarlier(int seq) {
    return seq % 3 == 2;
}

bool wasChanged(int seq) {
    for (int later : {2 * seq, 2 * seq + 1})
        if (later < kRows && changesEarlier(later)) return true;
    return false;
}

void runWriter(const std::string& path, int writer, bool durable) {
    auto t = openShared(path, durable);
    t->setOrder("PRINCIPAL");
    for (int seq = 0; seq < kRows; ++seq) {
        t->append();
        t->putNumber("PROC", writer);
        t->putNumber("SEQ", seq);
        t->putString("NOMBRE", firstName(writer, seq));
        t->putNumber("VALOR", writer * 1000 + seq);
        t->commit();
        t->unlockAll();
        if (!changesEarlier(seq)) continue;
        if (!t->seek(Value::character(rowKey(writer, seq / 2)))) _exit(4);
        if (!t->lockRecord()) _exit(5);
        t->putString("NOMBRE", changedName(writer, seq / 2));
        t->putNumber("VALOR", -(writer * 1000 + seq / 2));
        t->commit();
        t->unlockAll();
    }
}

// Walks and seeks while the writers work: no move may fail, and every walk
// ends. A walk may pass a record again when its key moves on ahead of the
// walk, so the bound allows for every change doing so.
void runReader(const std::string& path) {
    auto t = openShared(path);
    for (int round = 0; round < 40; ++round) {
        t->setOrder(round % 2 ? "NOMBRE" : "VALOR");
        uint32_t steps = 0;
        for (t->goTop(); !t->eof(); t->skip())
            if (++steps > kWriters * kRows * kRows) _exit(6);
        t->setOrder("PRINCIPAL");
        t->seek(Value::character(rowKey(round % kWriters, round)));
    }
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

template <typename Body>
pid_t spawn(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            body();
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    return pid;
}

// Writers whose commits wait for the disk or only for the operating system.
class TableConcurrency : public ::testing::TestWithParam<bool> {};

TEST_P(TableConcurrency, ProcessesAppendingAndChangingKeysLeaveEveryRowAndSoundTags) {
    TempDir dir;
    const std::string path = makeTable(dir);
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w)
        children.push_back(spawn([&] { runWriter(path, w, GetParam()); }));
    children.push_back(spawn([&] { runReader(path); }));
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    EXPECT_EQ(dbfutil::verifyTable(path), std::vector<std::string>{});
    auto t = openShared(path);
    ASSERT_EQ(t->recCount(), static_cast<uint32_t>(kWriters * kRows));
    std::map<std::pair<int, int>, std::pair<std::string, double>> rows;
    for (uint32_t r = 1; r <= t->recCount(); ++r) {
        t->goTo(r);
        EXPECT_EQ(t->currentRecord()[0], ' ') << "record " << r;
        const auto id = std::make_pair(static_cast<int>(t->getNumber("PROC")),
                                       static_cast<int>(t->getNumber("SEQ")));
        EXPECT_TRUE(
            rows.emplace(id, std::make_pair(trimmed(t->getString("NOMBRE")), t->getNumber("VALOR")))
                .second);
    }
    for (int w = 0; w < kWriters; ++w) {
        for (int seq = 0; seq < kRows; ++seq) {
            const auto it = rows.find({w, seq});
            ASSERT_NE(it, rows.end()) << "writer " << w << " row " << seq;
            const bool changed = wasChanged(seq);
            EXPECT_EQ(it->second.first, changed ? changedName(w, seq) : firstName(w, seq));
            EXPECT_EQ(it->second.second, (changed ? -1 : 1) * (w * 1000 + seq));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commits, TableConcurrency, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Durable" : "Cached";
                         });

}  // namespace
}  // namespace xbase
