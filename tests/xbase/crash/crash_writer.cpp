// The writer of the crash sweeps: runs one crash script on the sweep table of
// a folder and, after each commit() that returned, appends a line to a side
// file, so that whoever kills it knows the last commit it saw through. It
// also runs the start-up repair of the table, for sweeps that kill that.
// Usage: crash_writer SCRIPT FOLDER COMMITS_FILE
//        crash_writer make FOLDER      (the sweep table, fresh)
//        crash_writer repair FOLDER    (the start-up steps for the sweep table)
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "tests/xbase/crash/crash_script.h"
#include "xbase/table_files.h"
#include "xbase/table_repair.h"

namespace {

// The table's files settled as an exclusive open settles them, then the check
// and repair, as at start-up.
int repair(const std::string& folder) {
    try {
        const std::string table = xbase::crash::sweepTable(folder);
        xbase::tidyTableFiles(table);
        xbase::repairTable(table);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crash_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "make") {
        xbase::crash::makeSweepTable(argv[2]);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "repair") return repair(argv[2]);
    if (argc != 4) {
        std::fprintf(stderr, "usage: crash_writer SCRIPT FOLDER COMMITS_FILE\n");
        return 2;
    }
    try {
        const xbase::crash::CrashScript& script = xbase::crash::scriptNamed(argv[1]);
        const int commits = ::open(argv[3], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (commits < 0) throw std::runtime_error(std::string("cannot write ") + argv[3]);
        int done = 0;
        auto table = xbase::Table::open(xbase::crash::sweepTable(argv[2]), script.options);
        script.run(*table, [&](xbase::Table&) {
            const std::string line = std::to_string(++done) + "\n";
            if (::write(commits, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
                ::fdatasync(commits) != 0)
                throw std::runtime_error("cannot record a commit");
        });
        table->close();
        ::close(commits);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crash_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
