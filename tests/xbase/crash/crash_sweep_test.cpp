// Kills a writer right after each of its changes of a file in turn, repairs
// the table as start-up does, and checks that what is left is the state after
// the last commit the writer saw return, or after the one it was in.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "tests/xbase/crash/crash_script.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/table_files.h"
#include "xbase/table_repair.h"

extern char** environ;

namespace xbase::crash {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

constexpr int kKilledExitCode = 86;  // as the shim ends the writer
// Kill points run this many at a time; each has a folder of its own, so the
// outcome does not depend on how many run together.
constexpr unsigned kWorkers = 4;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::map<std::string, std::string> filesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename()] = slurp(entry.path());
    return files;
}

void copyFolder(const std::string& from, const std::string& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy_file(entry.path(), fs::path(to) / entry.path().filename());
}

// Runs the writer on folder under the shim; returns its exit status.
int runWriter(const std::string& script, const std::string& folder, long killAt,
              const std::string& log = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string(*e).starts_with("CRASH_SHIM_") &&
            !std::string(*e).starts_with("LD_PRELOAD="))
            env.emplace_back(*e);
    env.push_back(std::string("LD_PRELOAD=") + CRASH_SHIM);
    env.push_back("CRASH_SHIM_DIR=" + fs::canonical(folder).string() + "/");
    if (killAt > 0) env.push_back("CRASH_SHIM_KILL_AT=" + std::to_string(killAt));
    if (!log.empty()) env.push_back("CRASH_SHIM_LOG=" + log);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // Beside the folder, not in it: the side file's writes are no kill points.
    const std::string commits = folder + ".commits";
    std::vector<std::string> args = {CRASH_WRITER, script, folder, commits};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, CRASH_WRITER, nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

size_t linesOf(const std::string& path) {
    const std::string text = slurp(path);
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The states after each commit of the script, run in this process: the first
// is the state before any.
std::vector<TableState> committedStates(const CrashScript& script, const std::string& folder) {
    auto table = Table::open(sweepTable(folder), script.options);
    std::vector<TableState> states{stateOf(*table)};
    script.run(*table, [&](Table& t) { states.push_back(stateOf(t)); });
    table->close();
    return states;
}

struct Outcome {
    std::string kind;  // empty: the kill point passed
    std::string detail;
};

// Runs work again while it finds a table in use: a writer this process
// spawns for another kill point holds copies of our descriptors, and with
// them our whole-file marks, until it has started its own program.
template <typename Work>
auto retryInUse(Work work) {
    for (int attempt = 0;; ++attempt) {
        try {
            return work();
        } catch (const Error& e) {
            if (e.code() != ErrorCode::InUse || attempt == 200) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The start-up steps for the table: its files settled as an exclusive open
// settles them (a pack's swap finished or undone, temporary files removed,
// companions named), then the check and repair.
RepairReport startUp(const std::string& folder) {
    return retryInUse([&] {
        tidyTableFiles(sweepTable(folder));
        return repairTable(sweepTable(folder));
    });
}

// What one kill point leaves, once repaired.
Outcome killAt(const CrashScript& script, const std::string& base, const std::string& folder,
               long k, const std::vector<TableState>& states) {
    copyFolder(base, folder);
    const int status = runWriter(script.name, folder, k);
    if (status != kKilledExitCode) return {"writer", "exit status " + std::to_string(status)};
    const size_t commits = linesOf(folder + ".commits");
    try {
        startUp(folder);
        for (const auto& [name, bytes] : filesOf(folder))
            if (name.starts_with(".")) return {"leftover", name + " is still there"};
        OpenOptions look;
        look.readOnly = true;
        auto table = retryInUse([&] { return Table::open(sweepTable(folder), look); });
        const TableState state = stateOf(*table);
        const bool last = state == states.at(commits);
        const bool inProgress = commits + 1 < states.size() && state == states[commits + 1];
        if (!last && !inProgress)
            return {"state", "after commit " + std::to_string(commits) +
                                 " the table matches neither it nor the next"};
        const std::vector<std::string> findings = table->verifyIndexes();
        if (!findings.empty()) return {"verify", findings.front()};
        table->close();
        const auto repaired = filesOf(folder);
        if (startUp(folder).repaired() || filesOf(folder) != repaired)
            return {"second repair", "a second check changed the table"};
    } catch (const std::exception& e) {
        return {"error", e.what()};
    }
    return {};
}

// Every kill point of a script; the failures by kind, each with its first
// kill point, and how many points there were.
struct SweepResult {
    long points = 0;
    std::map<std::string, std::vector<long>> failures;
    std::map<std::string, std::string> firstDetail;
};

// How the table's folder stands before the writer runs.
enum class Companions { Lowercase, UpperCase };

SweepResult sweep(const CrashScript& script, Companions companions) {
    TempDir dir;
    const std::string base = dir.file("base");
    fs::create_directories(base);
    makeSweepTable(base);
    if (companions == Companions::UpperCase)
        for (const auto& [lower, upper] :
             {std::pair{"SWEEP.cdx", "SWEEP.CDX"}, std::pair{"SWEEP.fpt", "SWEEP.FPT"}})
            fs::rename(fs::path(base) / lower, fs::path(base) / upper);
    copyFolder(base, dir.file("reference"));
    const std::vector<TableState> states = committedStates(script, dir.file("reference"));

    // A run to the end counts the changes and must leave the last state.
    copyFolder(base, dir.file("whole"));
    const std::string log = dir.file("whole.log");
    EXPECT_EQ(runWriter(script.name, dir.file("whole"), 0, log), 0);
    SweepResult result;
    {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (!line.starts_with("sync ")) ++result.points;
    }
    {
        auto whole = Table::open(sweepTable(dir.file("whole")), OpenOptions{});
        EXPECT_TRUE(stateOf(*whole) == states.back()) << "the writer and the reference differ";
    }

    std::atomic<long> next{1};
    std::mutex m;
    auto worker = [&] {
        for (long k = next++; k <= result.points; k = next++) {
            const Outcome o = killAt(script, base, dir.file("k" + std::to_string(k)), k, states);
            fs::remove_all(dir.file("k" + std::to_string(k)));
            fs::remove(dir.file("k" + std::to_string(k) + ".commits"));
            if (o.kind.empty()) continue;
            std::lock_guard lock(m);
            result.failures[o.kind].push_back(k);
            result.firstDetail.emplace(o.kind, o.detail);
        }
    };
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < kWorkers; ++w)
        workers.emplace_back(worker);
    for (std::thread& w : workers)
        w.join();
    for (auto& [kind, ks] : result.failures)
        std::sort(ks.begin(), ks.end());
    return result;
}

void expectEveryKillPointHeals(const CrashScript& script,
                               Companions companions = Companions::Lowercase) {
    const SweepResult result = sweep(script, companions);
    EXPECT_GT(result.points, 20);
    std::string failed;
    for (const auto& [kind, ks] : result.failures) {
        failed += "\n  " + kind + ": " + std::to_string(ks.size()) + " kill points (" +
                  result.firstDetail.at(kind) + "):";
        for (size_t i = 0; i < ks.size() && i < 20; ++i)
            failed += " " + std::to_string(ks[i]);
    }
    EXPECT_TRUE(result.failures.empty())
        << script.name << ": of " << result.points << " kill points:" << failed;
    std::printf("[ sweep    ] %s: %ld kill points\n", script.name, result.points);
}

TEST(CrashShim, LogsEachChangeAndSyncOfTheFolderWithItsFile) {
    TempDir dir;
    const std::string folder = dir.file("logged");
    fs::create_directories(folder);
    makeSweepTable(folder);
    const std::string log = dir.file("writes.log");
    ASSERT_EQ(runWriter("records", folder, 0, log), 0);
    std::map<std::string, int> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        const size_t space = line.find(' ');
        lines[line.substr(0, space) + " " + fs::path(line.substr(space + 1)).filename().string()]++;
    }
    for (const char* expected : {"write SWEEP.DBF", "write SWEEP.cdx", "write SWEEP.fpt",
                                 "sync SWEEP.DBF", "sync SWEEP.cdx", "sync SWEEP.fpt"})
        EXPECT_GT(lines[expected], 0) << expected;
    EXPECT_EQ(lines.size(), 6u) << "only the folder's files are watched";
}

TEST(CrashSweep, SharedAppendsUpdatesAndDeletesHealAtEveryKillPoint) {
    expectEveryKillPointHeals(recordsScript());
}

TEST(CrashSweep, ExclusiveAppendsUpdatesAndDeletesHealAtEveryKillPoint) {
    expectEveryKillPointHeals(exclusiveScript());
}

// A changed memo goes to fresh blocks, so a kill before the record points at
// them leaves the record's old fields beside the old text, never the new text.
TEST(CrashSweep, MemoUpdatesHealAtEveryKillPoint) {
    expectEveryKillPointHeals(memoScript());
}

TEST(CrashSweep, PackAndReindexLeaveTheFilesBeforeOrAfterAtEveryKillPoint) {
    expectEveryKillPointHeals(packScript());
}

// An older folder's "SWEEP.CDX" and "SWEEP.FPT": the exclusive open renames
// them before the changes, and the pack's swap leaves only lowercase names.
TEST(CrashSweep, PackOfAFolderWithUpperCaseCompanionsHealsAtEveryKillPoint) {
    expectEveryKillPointHeals(packScript(), Companions::UpperCase);
}

}  // namespace
}  // namespace xbase::crash
