// A preload library for crash tests. Loaded into a writer process it counts
// the calls that change a file or the folder (writes, truncations, renames,
// removals) on paths under CRASH_SHIM_DIR and ends the process with _exit
// right after the one numbered CRASH_SHIM_KILL_AT, as a kill at that moment
// would leave the files. Syncs do nothing: what a kill leaves is the same
// with or without them, and the sweep runs faster. With CRASH_SHIM_LOG set,
// each counted call and each sync of a file under the folder is appended to
// that file as a line: "<kind> <path>", so that a test can read the order in
// which a writer changes and syncs its files. With CRASH_SHIM_REFUSE_REMOVAL
// set, a removal of a file under the folder whose name ends with its value
// fails with EIO and changes nothing, as a removal the system refuses.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kKilledExitCode = 86;

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

struct Settings {
    std::string dir;
    long killAt = 0;
    int log = -1;
    std::string refuseRemoval;

    Settings() {
        if (const char* d = std::getenv("CRASH_SHIM_DIR")) dir = d;
        if (const char* k = std::getenv("CRASH_SHIM_KILL_AT")) killAt = std::atol(k);
        if (const char* r = std::getenv("CRASH_SHIM_REFUSE_REMOVAL")) refuseRemoval = r;
        if (const char* l = std::getenv("CRASH_SHIM_LOG"))
            log = ::open(l, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
};

Settings& settings() {
    static Settings s;
    return s;
}

std::atomic<long> gCount{0};

std::string pathOfFd(int fd) {
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

std::string absolute(int dirfd, const char* path) {
    if (path[0] == '/') return path;
    char cwd[PATH_MAX];
    const std::string base =
        dirfd == AT_FDCWD ? (::getcwd(cwd, sizeof cwd) ? cwd : "") : pathOfFd(dirfd);
    return base + "/" + path;
}

bool watched(const std::string& path) {
    const std::string& dir = settings().dir;
    return !dir.empty() && path.compare(0, dir.size(), dir) == 0;
}

void logLine(const char* kind, const std::string& path) {
    const int fd = settings().log;
    if (fd < 0) return;
    static auto realWrite = next<ssize_t (*)(int, const void*, size_t)>("write");
    const std::string line = std::string(kind) + " " + path + "\n";
    if (realWrite(fd, line.data(), line.size()) < 0) return;
}

// After a call that changed a watched file: log it, count it, and end the
// process when it was the one to die after.
void changed(const char* kind, const std::string& path) {
    if (!watched(path)) return;
    logLine(kind, path);
    const long n = ++gCount;
    if (settings().killAt > 0 && n >= settings().killAt) ::_exit(kKilledExitCode);
}

// Whether a removal of path is to fail.
bool refused(const std::string& path) {
    const std::string& ending = settings().refuseRemoval;
    if (ending.empty() || !watched(path) || path.size() < ending.size()) return false;
    if (path.compare(path.size() - ending.size(), ending.size(), ending) != 0) return false;
    errno = EIO;
    return true;
}

void synced(int fd) {
    const std::string path = pathOfFd(fd);
    if (watched(path)) logLine("sync", path);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t count) {
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t n = real(fd, buf, count);
    if (n > 0) changed("write", pathOfFd(fd));
    return n;
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const ssize_t n = real(fd, buf, count, offset);
    if (n > 0) changed("write", pathOfFd(fd));
    return n;
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    static auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    const ssize_t n = real(fd, buf, count, offset);
    if (n > 0) changed("write", pathOfFd(fd));
    return n;
}

ssize_t writev(int fd, const struct iovec* iov, int iovcnt) {
    static auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    const ssize_t n = real(fd, iov, iovcnt);
    if (n > 0) changed("write", pathOfFd(fd));
    return n;
}

ssize_t pwritev(int fd, const struct iovec* iov, int iovcnt, off_t offset) {
    static auto real = next<ssize_t (*)(int, const struct iovec*, int, off_t)>("pwritev");
    const ssize_t n = real(fd, iov, iovcnt, offset);
    if (n > 0) changed("write", pathOfFd(fd));
    return n;
}

ssize_t pwritev64(int fd, const struct iovec* iov, int iovcnt, off64_t offset) {
    static auto real = next<ssize_t (*)(int, const struct iovec*, int, off64_t)>("pwritev64");
    const ssize_t n = real(fd, iov, iovcnt, offset);
    if (n > 0) changed("write", pathOfFd(fd));
    return n;
}

ssize_t pwritev2(int fd, const struct iovec* iov, int iovcnt, off_t offset, int flags) {
    static auto real = next<ssize_t (*)(int, const struct iovec*, int, off_t, int)>("pwritev2");
    const ssize_t n = real(fd, iov, iovcnt, offset, flags);
    if (n > 0) changed("write", pathOfFd(fd));
    return n;
}

int ftruncate(int fd, off_t length) {
    static auto real = next<int (*)(int, off_t)>("ftruncate");
    const int r = real(fd, length);
    if (r == 0) changed("truncate", pathOfFd(fd));
    return r;
}

int ftruncate64(int fd, off64_t length) {
    static auto real = next<int (*)(int, off64_t)>("ftruncate64");
    const int r = real(fd, length);
    if (r == 0) changed("truncate", pathOfFd(fd));
    return r;
}

int truncate(const char* path, off_t length) {
    static auto real = next<int (*)(const char*, off_t)>("truncate");
    const int r = real(path, length);
    if (r == 0) changed("truncate", absolute(AT_FDCWD, path));
    return r;
}

int rename(const char* from, const char* to) {
    static auto real = next<int (*)(const char*, const char*)>("rename");
    const int r = real(from, to);
    if (r == 0) changed("rename", absolute(AT_FDCWD, to));
    return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    const int r = real(fromDir, from, toDir, to);
    if (r == 0) changed("rename", absolute(toDir, to));
    return r;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    const int r = real(fromDir, from, toDir, to, flags);
    if (r == 0) changed("rename", absolute(toDir, to));
    return r;
}

int unlink(const char* path) {
    static auto real = next<int (*)(const char*)>("unlink");
    const std::string whole = absolute(AT_FDCWD, path);
    if (refused(whole)) return -1;
    const int r = real(path);
    if (r == 0) changed("unlink", whole);
    return r;
}

int unlinkat(int dirfd, const char* path, int flags) {
    static auto real = next<int (*)(int, const char*, int)>("unlinkat");
    const std::string whole = absolute(dirfd, path);
    if (refused(whole)) return -1;
    const int r = real(dirfd, path, flags);
    if (r == 0) changed("unlink", whole);
    return r;
}

int remove(const char* path) {
    static auto real = next<int (*)(const char*)>("remove");
    const std::string whole = absolute(AT_FDCWD, path);
    if (refused(whole)) return -1;
    const int r = real(path);
    if (r == 0) changed("unlink", whole);
    return r;
}

int fsync(int fd) {
    synced(fd);
    return 0;
}

int fdatasync(int fd) {
    synced(fd);
    return 0;
}

}  // extern "C"
