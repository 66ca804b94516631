/*
 * Reads INI files whole and replaces them without ever leaving a partly written file. writeIniText
 * follows a symbolic link one level and writes the text into a new, uniquely named file beside the
 * target. It gives that file the target's permission bits, flushes and closes it, and renames it
 * over the target. TempFile owns the descriptor and the temporary name until the rename, so if
 * anything throws first, its destructor closes and unlinks the temporary file. Every failure
 * becomes an xbase::Error that fail builds from errno and the path.
 */
#include "store/ini_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "xbase/error.h"

namespace vitaplena {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void fail(const std::string& operation, const std::string& path, int error) {
    throw xbase::Error(xbase::codeOfErrno(error), operation, path + ": " + std::strerror(error),
                       path);
}

// Closes the descriptor and removes the temporary file unless the rename took it.
class TempFile {
  public:
    // Opened like any new file, so a new INI gets the usual permissions of the user's umask.
    explicit TempFile(const fs::path& target) {
        // The name joins the target, the process id and a counter shared by every TempFile of the
        // process, e.g. "/data/vp.ini.tmp4211-0". O_EXCL makes open fail with EEXIST when that
        // name is taken, and the loop then tries the next counter value, giving up after about a
        // hundred tries.
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; fd_ < 0; ++attempt) {
            name_ = target.string() + ".tmp" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter++);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && (errno != EEXIST || attempt > 100)) fail("write INI", name_, errno);
        }
    }
    // After a successful commit the temporary name no longer exists, so only an unfinished write
    // unlinks it.
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(name_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void write(std::string_view text) {
        while (!text.empty()) {
            const ssize_t n = ::write(fd_, text.data(), text.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail("write INI", name_, errno);
            text.remove_prefix(static_cast<size_t>(n));
        }
    }
    void copyModeFrom(const fs::path& target) {
        struct stat st {};
        if (::stat(target.c_str(), &st) == 0) ::fchmod(fd_, st.st_mode & 07777);
    }
    // fsync comes before the rename so the new name never points at data still held in memory. fd_
    // is cleared before the rename so the destructor does not close it a second time, and renamed_
    // is set only once the rename has succeeded.
    void commit(const fs::path& target) {
        if (::fsync(fd_) != 0) fail("write INI", name_, errno);
        if (::close(fd_) != 0) fail("write INI", name_, errno);
        fd_ = -1;
        if (::rename(name_.c_str(), target.c_str()) != 0) fail("write INI", target, errno);
        renamed_ = true;
    }

  private:
    std::string name_;
    int fd_ = -1;
    bool renamed_ = false;
};

// A relative link target is taken from the link's folder: "/data/vp.ini" pointing at
// "../cfg/vp.ini" gives "/data/../cfg/vp.ini". A path that is not a link, or that cannot be
// checked, comes back unchanged.
fs::path resolveLink(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) fail("write INI", path, ec.value());
    return target.is_absolute() ? target : path.parent_path() / target;
}

}  // namespace

// Binary mode keeps "\r\n" endings byte for byte, so the parsed document can write them back. An
// error from exists counts as a missing file.
std::optional<std::string> readIniText(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("read INI", path, errno);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) fail("read INI", path, errno);
    return text.str();
}

void writeIniText(const std::string& path, std::string_view text) {
    const fs::path target = resolveLink(path);
    TempFile temp(target);
    temp.write(text);
    temp.copyModeFrom(target);
    temp.commit(target);
}

}  // namespace vitaplena
