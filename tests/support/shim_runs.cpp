/*
 * Starts programs under an LD_PRELOAD crash shim and spreads many kill points over a fixed pool of
 * threads. shimEnvironment builds the child's environment from this process's own, dropping any
 * earlier shim variables and LD_PRELOAD so settings never stack. pointers turns those strings into
 * the null-ended arrays posix_spawn takes. runUnderShim then waits for the child and reports its
 * exit status, and visitInParallel hands out kill points from one shared atomic counter.
 */
#include "tests/support/shim_runs.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <thread>

extern char** environ;

namespace vitaplena::testing {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kWorkers = 4;

// This process's environment without an earlier shim's settings, then the shim's.
std::vector<std::string> shimEnvironment(const std::string& shim, const std::string& folder,
                                         long killAt, const std::string& log,
                                         const std::string& refuseRemoval) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string(*e).starts_with("CRASH_SHIM_") &&
            !std::string(*e).starts_with("LD_PRELOAD="))
            env.emplace_back(*e);
    env.push_back("LD_PRELOAD=" + shim);
    // fs::canonical throws when folder does not exist, so the folder must be there before the run
    // starts.
    env.push_back("CRASH_SHIM_DIR=" + fs::canonical(folder).string() + "/");
    if (killAt > 0) env.push_back("CRASH_SHIM_KILL_AT=" + std::to_string(killAt));
    if (!log.empty()) env.push_back("CRASH_SHIM_LOG=" + log);
    if (!refuseRemoval.empty()) env.push_back("CRASH_SHIM_REFUSE_REMOVAL=" + refuseRemoval);
    return env;
}

// Each pointer points into a string of texts, so texts must outlive the returned vector and must
// not be changed in size meanwhile.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> all;
    for (std::string& text : texts)
        all.push_back(text.data());
    all.push_back(nullptr);
    return all;
}

}  // namespace

int runUnderShim(const std::string& shim, const std::string& program, std::vector<std::string> args,
                 const std::string& folder, long killAt, const std::string& log,
                 const std::string& refuseRemoval) {
    std::vector<std::string> env = shimEnvironment(shim, folder, killAt, log, refuseRemoval);
    args.insert(args.begin(), program);
    std::vector<char*> envp = pointers(env);
    std::vector<char*> argv = pointers(args);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, the same as a spawn that failed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void copyFolder(const std::string& from, const std::string& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy_file(entry.path(), fs::path(to) / entry.path().filename());
}

void visitInParallel(long last, long stride, const std::function<void(long)>& visit) {
    std::atomic<long> next{1};
    auto worker = [&] {
        // fetch_add gives each k to exactly one worker: with stride 3 and last 7 the workers take
        // 1, 4 and 7, and the next fetch returns 10, which is past last, so that worker stops.
        for (long k = next.fetch_add(stride); k <= last; k = next.fetch_add(stride))
            visit(k);
    };
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < kWorkers; ++w)
        workers.emplace_back(worker);
    for (std::thread& w : workers)
        w.join();
}

}  // namespace vitaplena::testing
