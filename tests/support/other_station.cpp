/*
 * Forks a child that opens the table and, when a record is given, locks it, then writes one byte
 * on the ready pipe and blocks until a byte comes on the release pipe. The parent returns only
 * after reading that ready byte. The destructor writes the release byte so the child exits, then
 * reaps it.
 */
#include "tests/support/other_station.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "xbase/table.h"

namespace vitaplena::testing {

OtherStation::OtherStation(const std::string& path, std::optional<uint32_t> lockedRecord) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release_) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        char c = 'r';
        auto table = xbase::Table::open(path);
        if (lockedRecord && !table->lockRecord(*lockedRecord)) _exit(1);
        if (write(ready[1], &c, 1) != 1 || read(release_[0], &c, 1) != 1) _exit(1);
        _exit(0);
    }
    // Without the parent's own write end, a child that fails ends the read.
    close(ready[1]);
    char c = 0;
    const bool holds = read(ready[0], &c, 1) == 1;
    close(ready[0]);
    if (holds) return;
    // No byte means the child exited without holding what was asked, so it is killed and reaped
    // before the throw, and no process outlives the failed constructor.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(release_[0]);
    close(release_[1]);
    throw std::runtime_error("the other station did not open or lock " + path);
}

OtherStation::~OtherStation() {
    const char c = 'q';
    if (write(release_[1], &c, 1) != 1) kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(release_[0]);
    close(release_[1]);
}

}  // namespace vitaplena::testing
