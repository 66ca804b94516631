#include "xbase/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "xbase/error.h"

namespace xbase {
namespace {

FileObserver gObserver = nullptr;

void tell(FileEvent event, const std::string& path) {
    if (gObserver) gObserver(event, path);
}

// what leads the description; file is the one the user is told of.
[[noreturn]] void throwErrno(const char* operation, const std::string& what,
                             const std::string& file) {
    const int error = errno;
    throw Error(codeOfErrno(error), operation, what + ": " + std::strerror(error), file);
}

[[noreturn]] void throwErrno(const char* operation, const std::string& path) {
    throwErrno(operation, path, path);
}

}  // namespace

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throwErrno("sync folder", folder);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    if (result != 0) throwErrno("sync folder", folder);
}

void File::renameTo(const std::string& path) {
    if (::rename(path_.c_str(), path.c_str()) != 0)
        throwErrno("rename", path_ + " to " + path, path);
    path_ = path;
}

bool File::isNamedBy(const std::string& path) const {
    struct stat open {};
    struct stat named {};
    if (fd_ < 0 || ::fstat(fd_, &open) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

File::File(File&& other) noexcept
    : fd_(other.fd_),
      map_(other.map_),
      mapped_(other.mapped_),
      viewable_(other.viewable_),
      touched_(std::move(other.touched_)),
      touchedCount_(other.touchedCount_),
      readOnly_(other.readOnly_),
      unsynced_(other.unsynced_),
      path_(std::move(other.path_)) {
    other.fd_ = -1;
    other.map_ = nullptr;
    other.mapped_ = other.viewable_ = 0;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        map_ = other.map_;
        mapped_ = other.mapped_;
        viewable_ = other.viewable_;
        touched_ = std::move(other.touched_);
        touchedCount_ = other.touchedCount_;
        other.map_ = nullptr;
        other.mapped_ = other.viewable_ = 0;
        readOnly_ = other.readOnly_;
        unsynced_ = other.unsynced_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

File::~File() {
    close();
}

File File::open(const std::string& path, OpenMode mode, bool readOnly) {
    File f;
    f.fd_ = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (f.fd_ < 0) {
        if (errno == ENOENT)
            throw Error(ErrorCode::NotFound, "open", path + ": no such file", path);
        throwErrno("open", path);
    }
    f.path_ = path;
    f.readOnly_ = readOnly;
    const int how = (mode == OpenMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    if (::flock(f.fd_, how) != 0) {
        if (errno == EWOULDBLOCK)
            throw Error(ErrorCode::InUse, "open",
                        path + (mode == OpenMode::Exclusive ? ": in use by another holder"
                                                            : ": opened exclusively elsewhere"),
                        path);
        throwErrno("open", path);
    }
    return f;
}

File File::create(const std::string& path) {
    File f;
    // Emptied only once it is ours: a file another handle holds open (and may
    // be reading through a mapping) is left as it is.
    f.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (f.fd_ < 0) throwErrno("create", path);
    f.path_ = path;
    if (::flock(f.fd_, LOCK_EX | LOCK_NB) != 0) {
        throw Error(ErrorCode::InUse, "create", path + ": in use by another holder", path);
    }
    f.truncate(0);
    return f;
}

size_t File::readAt(uint64_t offset, std::span<uint8_t> out) const {
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n =
            ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throwErrno("read", path_);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void File::readExact(uint64_t offset, std::span<uint8_t> out, const char* what) const {
    if (readAt(offset, out) != out.size())
        throw Error(ErrorCode::Damaged, "read",
                    path_ + ": " + what + " at offset " + std::to_string(offset) +
                        " lies past the end of the file",
                    path_);
}

void File::writeAt(uint64_t offset, std::span<const uint8_t> data) {
    if (readOnly_) throw Error(ErrorCode::ReadOnly, "write", path_ + ": opened read-only", path_);
    unsynced_ = true;
    tell(FileEvent::Write, path_);
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd_, data.data() + done, data.size() - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throwErrno("write", path_);
        }
        done += static_cast<size_t>(n);
    }
}

uint64_t File::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throwErrno("stat", path_);
    return static_cast<uint64_t>(st.st_size);
}

// The mapping reaches well past the end of the file, so appended records come
// into view without mapping again; only bytes known to lie inside the file are
// ever touched (a page wholly past the end would fault). The pages of a
// read-only shared mapping are the operating system's cache of the file:
// clean, shared with every process and taken back by the kernel when memory
// runs short, never private memory of ours. They do count as resident, so
// once the chunks touched add up to a large budget they are handed back, which
// keeps what a process appears to hold bounded for a table of any size while
// reads of a table of ordinary size never fault twice.
const uint8_t* File::view(uint64_t offset, size_t length) const {
    constexpr uint64_t kMinMapping = uint64_t{1} << 26;
    if (offset + length > viewable_) {
        viewable_ = size();
        if (offset + length > viewable_) return nullptr;
        if (viewable_ > mapped_) {
            unmap();
            const uint64_t want = std::max(kMinMapping, viewable_ * 2);
            void* m = ::mmap(nullptr, want, PROT_READ, MAP_SHARED, fd_, 0);
            if (m == MAP_FAILED) return nullptr;
            map_ = static_cast<uint8_t*>(m);
            mapped_ = want;
            ::madvise(map_, mapped_, MADV_RANDOM);  // no read-ahead around a touch
            touched_.assign(static_cast<size_t>(want / kViewChunk) + 1, false);
            touchedCount_ = 0;
        }
    }
    noteTouched(offset / kViewChunk);
    noteTouched((offset + length - 1) / kViewChunk);
    return map_ + offset;
}

void File::noteTouched(uint64_t chunk) const {
    constexpr size_t kBudgetChunks = kViewBudget / kViewChunk;
    if (touched_[chunk]) return;
    if (++touchedCount_ > kBudgetChunks) {
        ::madvise(map_, mapped_, MADV_DONTNEED);
        std::fill(touched_.begin(), touched_.end(), false);
        touchedCount_ = 1;
    }
    touched_[chunk] = true;
}

void File::unmap() const {
    if (map_) ::munmap(map_, mapped_);
    touched_.clear();
    touchedCount_ = 0;
    map_ = nullptr;
    mapped_ = 0;
}

void File::truncate(uint64_t size) {
    viewable_ = std::min(viewable_, size);
    unsynced_ = true;
    tell(FileEvent::Write, path_);
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) throwErrno("truncate", path_);
}

void File::sync() {
    if (!unsynced_) return;
    if (::fdatasync(fd_) != 0) throwErrno("sync", path_);
    unsynced_ = false;
    tell(FileEvent::Sync, path_);
}

void File::setObserver(FileObserver observer) {
    gObserver = observer;
}

bool File::tryLock(uint64_t offset, uint64_t length, bool exclusive) {
    struct flock fl {};
    // A read-only descriptor cannot hold a write lock; it holds a read lock,
    // which still excludes writers.
    fl.l_type = static_cast<short>(exclusive && !readOnly_ ? F_WRLCK : F_RDLCK);
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return true;
    if (errno == EAGAIN || errno == EACCES) return false;
    throwErrno("lock", path_);
}

bool File::lock(uint64_t offset, uint64_t length, bool exclusive, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto pause = std::chrono::microseconds(200);
    while (true) {
        if (tryLock(offset, length, exclusive)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
}

void File::unlock(uint64_t offset, uint64_t length) {
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    if (::fcntl(fd_, F_OFD_SETLK, &fl) != 0) throwErrno("unlock", path_);
}

void File::close() {
    unmap();
    viewable_ = 0;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace xbase
