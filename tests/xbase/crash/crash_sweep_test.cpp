// Kills a writer right after each of its changes of a file in turn, repairs
// the table as start-up does, and checks that what is left is the state after
// the last commit the writer saw return, or after the one it was in. The
// repair itself is killed likewise, after each of its own changes to what
// each of the writer's kills left, and then run again to the end.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "tests/support/files.h"
#include "tests/support/shim_runs.h"
#include "tests/xbase/crash/crash_script.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/table_files.h"
#include "xbase/table_repair.h"

namespace xbase::crash {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using vitaplena::testing::copyFolder;
constexpr int kKilledExitCode = vitaplena::testing::kShimKilledExitCode;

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

// Runs crash_writer with args under the shim, which watches folder; returns
// its exit status.
int runUnderShim(std::vector<std::string> args, const std::string& folder, long killAt,
                 const std::string& log) {
    return vitaplena::testing::runUnderShim(CRASH_SHIM, CRASH_WRITER, std::move(args), folder,
                                            killAt, log);
}

// Runs the writer on folder under the shim; returns its exit status.
int runWriter(const std::string& script, const std::string& folder, long killAt,
              const std::string& log = {}) {
    // Beside the folder, not in it: the side file's writes are no kill points.
    return runUnderShim({script, folder, folder + ".commits"}, folder, killAt, log);
}

// Runs the start-up repair of folder's table under the shim.
int runRepair(const std::string& folder, long killAt, const std::string& log = {}) {
    return runUnderShim({"repair", folder}, folder, killAt, log);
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

// Repairs folder as start-up does and checks what is left against the states
// after commit `commits` (the last one the writer saw through) and the next.
Outcome healed(const std::string& folder, size_t commits, const std::vector<TableState>& states) {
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

// Where a sweep killed: after the writer's change `writer` and, in a sweep of
// the repair, after the repair's change `repair` (0: the repair ran through).
struct KillPoint {
    long writer = 0;
    long repair = 0;

    auto operator<=>(const KillPoint&) const = default;
    std::string text() const {
        return std::to_string(writer) + (repair > 0 ? "/" + std::to_string(repair) : "");
    }
};

using Failures = std::vector<std::pair<KillPoint, Outcome>>;

// What the sweeps of one script share: the folder before the writer runs, the
// states after each of its commits, and how many changes the writer makes.
struct SweepSetup {
    std::string base;
    std::vector<TableState> states;
    long points = 0;
};

// The writer killed after its change k in folder: what is left, once
// repaired. Returns the kill points run: one.
long killWriterAt(const CrashScript& script, const SweepSetup& setup, long k,
                  const std::string& folder, Failures& failures) {
    copyFolder(setup.base, folder);
    const int status = runWriter(script.name, folder, k);
    const Outcome o = status == kKilledExitCode
                          ? healed(folder, linesOf(folder + ".commits"), setup.states)
                          : Outcome{"writer", "exit status " + std::to_string(status)};
    if (!o.kind.empty()) failures.push_back({{k}, o});
    return 1;
}

// The writer killed after its change k in folder, then the repair of what it
// left killed after each of its own changes in turn, each time on a copy of
// that folder: what each leaves once a repair runs through. Returns the runs
// of the repair: one per change it makes, and the one that ran through.
long killRepairAfterWriterAt(const CrashScript& script, const SweepSetup& setup, long k,
                             const std::string& folder, Failures& failures) {
    copyFolder(setup.base, folder);
    const int status = runWriter(script.name, folder, k);
    if (status != kKilledExitCode) {
        failures.push_back({{k}, Outcome{"writer", "exit status " + std::to_string(status)}});
        return 0;
    }
    const size_t commits = linesOf(folder + ".commits");
    for (long j = 1;; ++j) {
        const std::string copy = folder + "-" + std::to_string(j);
        copyFolder(folder, copy);
        const int repairStatus = runRepair(copy, j);
        const Outcome o = repairStatus == 0 || repairStatus == kKilledExitCode
                              ? healed(copy, commits, setup.states)
                              : Outcome{"repair", "exit status " + std::to_string(repairStatus)};
        fs::remove_all(copy);
        if (!o.kind.empty()) failures.push_back({{k, repairStatus == 0 ? 0 : j}, o});
        if (repairStatus != kKilledExitCode) return j;
    }
}

// The failures of a sweep by kind, each with its first kill point, and how
// many kill points there were.
struct SweepResult {
    long points = 0;
    std::map<std::string, std::vector<KillPoint>> failures;
    std::map<std::string, std::string> firstDetail;
};

// How the table's folder stands before the writer runs.
enum class Companions { Lowercase, UpperCase };

SweepSetup setUp(const CrashScript& script, Companions companions, const TempDir& dir) {
    SweepSetup setup;
    setup.base = dir.file("base");
    fs::create_directories(setup.base);
    makeSweepTable(setup.base);
    if (companions == Companions::UpperCase)
        for (const auto& [lower, upper] :
             {std::pair{"SWEEP.cdx", "SWEEP.CDX"}, std::pair{"SWEEP.fpt", "SWEEP.FPT"}})
            fs::rename(fs::path(setup.base) / lower, fs::path(setup.base) / upper);
    copyFolder(setup.base, dir.file("reference"));
    setup.states = committedStates(script, dir.file("reference"));

    // A run to the end counts the changes and must leave the last state.
    copyFolder(setup.base, dir.file("whole"));
    const std::string log = dir.file("whole.log");
    EXPECT_EQ(runWriter(script.name, dir.file("whole"), 0, log), 0);
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("sync ")) ++setup.points;
    auto whole = Table::open(sweepTable(dir.file("whole")), OpenOptions{});
    EXPECT_TRUE(stateOf(*whole) == setup.states.back()) << "the writer and the reference differ";
    return setup;
}

// What a sweep does at one of the writer's kill points, in a folder of its
// own: the failures it finds go to failures; returns how many kill points it
// ran.
using Visit = long (*)(const CrashScript& script, const SweepSetup& setup, long k,
                       const std::string& folder, Failures& failures);

// Visits the writer's kill points 1, 1 + stride, 1 + 2 * stride...
SweepResult sweep(const CrashScript& script, Companions companions, Visit visit, long stride) {
    TempDir dir;
    const SweepSetup setup = setUp(script, companions, dir);
    SweepResult result;
    std::mutex m;
    vitaplena::testing::visitInParallel(setup.points, stride, [&](long k) {
        const std::string folder = dir.file("k" + std::to_string(k));
        Failures failures;
        const long points = visit(script, setup, k, folder, failures);
        fs::remove_all(folder);
        fs::remove(folder + ".commits");
        std::lock_guard lock(m);
        result.points += points;
        for (const auto& [point, o] : failures) {
            result.failures[o.kind].push_back(point);
            result.firstDetail.emplace(o.kind, o.detail);
        }
    });
    for (auto& [kind, points] : result.failures)
        std::sort(points.begin(), points.end());
    return result;
}

void expectNoFailures(const char* what, const SweepResult& result) {
    EXPECT_GT(result.points, 20);
    std::string failed;
    for (const auto& [kind, points] : result.failures) {
        failed += "\n  " + kind + ": " + std::to_string(points.size()) + " kill points (" +
                  result.firstDetail.at(kind) + "):";
        for (size_t i = 0; i < points.size() && i < 20; ++i)
            failed += " " + points[i].text();
    }
    EXPECT_TRUE(result.failures.empty())
        << what << ": of " << result.points << " kill points:" << failed;
    std::printf("[ sweep    ] %s: %ld kill points\n", what, result.points);
}

void expectEveryKillPointHeals(const CrashScript& script,
                               Companions companions = Companions::Lowercase) {
    expectNoFailures(script.name, sweep(script, companions, killWriterAt, 1));
}

// From every stride-th of the writer's kill points: each brings a run per
// change of its repair, and the longer scripts would take minutes otherwise.
void expectEveryInterruptedRepairHeals(const CrashScript& script, long stride) {
    expectNoFailures((std::string(script.name) + " repaired").c_str(),
                     sweep(script, Companions::Lowercase, killRepairAfterWriterAt, stride));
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

// The shim's syncs do nothing, so the sweeps cannot see a power cut between a
// write and the disk: the log shows the repair's order instead.
TEST(CrashShim, RepairSyncsTheLoweredCountBeforeItCutsTheTable) {
    TempDir dir;
    const std::string folder = dir.file("repaired");
    fs::create_directories(folder);
    makeSweepTable(folder);
    vitaplena::testing::addUncommittedAppend(sweepTable(folder));
    const std::string log = dir.file("repair.log");
    ASSERT_EQ(runRepair(folder, 0, log), 0);
    std::vector<std::string> dbf;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.ends_with("/SWEEP.DBF")) dbf.push_back(line.substr(0, line.find(' ')));
    const auto first = [&](const char* kind) {
        return std::find(dbf.begin(), dbf.end(), kind) - dbf.begin();
    };
    ASSERT_LT(first("truncate"), static_cast<std::ptrdiff_t>(dbf.size()))
        << "the table was not cut";
    EXPECT_LT(first("write"), first("sync")) << "the count is written first";
    EXPECT_LT(first("sync"), first("truncate")) << "the count is on the disk before the cut";
    auto table = Table::open(sweepTable(folder));
    EXPECT_EQ(table->recCount(), 30u);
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

// A repair stopped after any of its changes, of what a kill at one of the
// writer's points left, is completed by the next start.
TEST(CrashSweep, InterruptedRepairsOfSharedChangesHealAtEveryThirdKillPoint) {
    expectEveryInterruptedRepairHeals(recordsScript(), 3);
}

TEST(CrashSweep, InterruptedRepairsOfExclusiveChangesHealAtEveryThirdKillPoint) {
    expectEveryInterruptedRepairHeals(exclusiveScript(), 3);
}

TEST(CrashSweep, InterruptedRepairsOfMemoUpdatesHealAtEveryKillPoint) {
    expectEveryInterruptedRepairHeals(memoScript(), 1);
}

TEST(CrashSweep, InterruptedRepairsOfAPackHealAtEveryKillPoint) {
    expectEveryInterruptedRepairHeals(packScript(), 1);
}

}  // namespace
}  // namespace xbase::crash
