/*
 * Extracts the entries whose bare names match masks into a folder, in two phases. Each accepted
 * entry is first copied into a StagedFile, a uniquely named temporary beside its target, checked
 * for length and flushed. Only when every entry has been copied are all staged files renamed into
 * place. Targets take the spelling of a file already there when names differ only in letter case,
 * and a failure or ZipCancelled while copying unwinds the staged list, whose destructors remove
 * the temporaries.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "platform/zip/file_mask.h"
#include "platform/zip/zip_archive.h"
#include "platform/zip/zip_handle.h"
#include "xbase/error.h"

namespace vitaplena {
namespace fs = std::filesystem;
using zipdetail::ZipHandle;

namespace {

constexpr const char* kExtract = "zip extract";

[[noreturn]] void failIo(const std::string& what, int error) {
    throw xbase::Error(xbase::codeOfErrno(error), kExtract, what + ": " + std::strerror(error),
                       what);
}

std::optional<ZipSkipReason> refusal(const std::string& name,
                                     const std::vector<std::string>& masks) {
    // Order matters: a name ending in '/' is a Folder, then empty, "." , ".." or any '/' or '\' is
    // PathPart, so "a/" is Folder but "a/b" is PathPart; only then are masks tried.
    if (!name.empty() && name.back() == '/') return ZipSkipReason::Folder;
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos)
        return ZipSkipReason::PathPart;
    if (!matchesAnyMask(name, masks)) return ZipSkipReason::NotInMasks;
    return std::nullopt;
}

std::string folded(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The names already in the folder by their letter-case-free form, so an entry replaces
// "Pacientes.DBF" rather than writing "PACIENTES.DBF" beside it.
std::map<std::string, std::string> existingNames(const fs::path& folder) {
    std::map<std::string, std::string> names;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        // emplace keeps the first name met for a folded form when two names differ only in case.
        names.emplace(folded(name), name);
    }
    if (ec) failIo(folder.string(), ec.value());
    return names;
}

// An entry's bytes in a temporary file beside its target, removed unless renamed into place.
class StagedFile {
  public:
    explicit StagedFile(fs::path target) : target_(std::move(target)) {
        static std::atomic<unsigned> counter{0};
        // The counter is shared by every StagedFile and the name carries the process id; O_EXCL
        // refuses an existing name, and 102 names are tried before EEXIST is reported. The
        // temporary sits in the target's folder so the rename stays within one file system.
        for (int attempt = 0; fd_ < 0; ++attempt) {
            temp_ = target_.parent_path() /
                    (".vp-restore-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
            fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && (errno != EEXIST || attempt > 100)) failIo(temp_.string(), errno);
        }
    }
    ~StagedFile() {
        if (fd_ >= 0) ::close(fd_);
        // Unless committed, the temporary is removed, which is what undoes a failed or cancelled
        // extraction.
        if (!committed_) ::unlink(temp_.c_str());
    }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    void write(const char* data, size_t size) {
        // write may store fewer bytes than asked or be interrupted, so it is repeated until all
        // are written.
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failIo(temp_.string(), errno);
            data += n;
            size -= static_cast<size_t>(n);
        }
    }
    // Flushes the bytes to disk, with the permissions of the file it replaces.
    void finish() {
        struct stat st {};
        // A replaced file's permission bits are carried over; a new file keeps those open gave it.
        if (::stat(target_.c_str(), &st) == 0) ::fchmod(fd_, st.st_mode & 07777);
        if (::fsync(fd_) != 0 || ::close(fd_) != 0) failIo(temp_.string(), errno);
        fd_ = -1;
    }
    void commit() {
        if (::rename(temp_.c_str(), target_.c_str()) != 0) failIo(target_.string(), errno);
        committed_ = true;
    }

  private:
    fs::path target_;
    fs::path temp_;
    int fd_ = -1;
    bool committed_ = false;
};

struct EntryFile {
    zip_file_t* file;
    ~EntryFile() {
        if (file) zip_fclose(file);
    }
};

// Copies one entry into the staged file; the archive's checksum is checked by the last read.
void stopWhenAsked(const ZipProgress& progress) {
    if (progress.cancelled && progress.cancelled()) throw ZipCancelled();
}

void copyEntry(zip_t* z, zip_uint64_t index, StagedFile& out, const std::string& archive,
               const ZipProgress& progress) {
    zip_stat_t st;
    if (zip_stat_index(z, index, 0, &st) < 0) zipdetail::fail(kExtract, archive, zip_get_error(z));
    EntryFile in{zip_fopen_index(z, index, 0)};
    if (!in.file) zipdetail::fail(kExtract, archive + " (" + st.name + ")", zip_get_error(z));
    std::array<char, 64 * 1024> buffer;
    zip_uint64_t total = 0;
    for (;;) {
        // Cancellation is checked before each 64 KiB block.
        stopWhenAsked(progress);
        const zip_int64_t n = zip_fread(in.file, buffer.data(), buffer.size());
        if (n < 0)
            zipdetail::fail(kExtract, archive + " (" + st.name + ")", zip_file_get_error(in.file));
        if (n == 0) break;
        out.write(buffer.data(), static_cast<size_t>(n));
        total += static_cast<zip_uint64_t>(n);
    }
    // A total that differs from the stated size counts as damaged data, through ZIP_ER_INCONS.
    if ((st.valid & ZIP_STAT_SIZE) && total != st.size)
        zipdetail::fail(kExtract, archive + " (" + st.name + ")", ZIP_ER_INCONS);
    out.finish();
}

}  // namespace

ZipExtractReport ZipArchive::extract(const std::string& folder,
                                     const std::vector<std::string>& masks,
                                     const ZipProgress& progress) const {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw xbase::Error(xbase::ErrorCode::NotFound, kExtract, "no folder " + folder);
    ZipHandle zip = ZipHandle::openForReading(path_, kExtract);
    auto existing = existingNames(folder);
    ZipExtractReport report;
    std::vector<std::unique_ptr<StagedFile>> staged;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(zip.get(), index, 0);
        if (!raw) zipdetail::fail(kExtract, path_, zip_get_error(zip.get()));
        const std::string name = raw;
        if (const auto reason = refusal(name, masks)) {
            report.skipped.push_back({name, *reason});
            continue;
        }
        // A new folded name is added to the map, so a later entry differing only in case gets the
        // same target; with "Pacientes.DBF" present, entry "PACIENTES.DBF" is written as
        // "Pacientes.DBF".
        const std::string target = existing.emplace(folded(name), name).first->second;
        stopWhenAsked(progress);
        // index is the entry's place among all entries, skipped ones included, and count is the
        // number of all entries.
        if (progress.onFile) progress.onFile(target, index, static_cast<size_t>(count));
        staged.push_back(std::make_unique<StagedFile>(fs::path(folder) / target));
        copyEntry(zip.get(), index, *staged.back(), path_, progress);
        report.written.push_back(target);
    }
    // Renaming starts only once every entry is copied and flushed; if a rename fails, the ones
    // before stay in place and the remaining temporaries are removed.
    for (auto& file : staged)
        file->commit();
    return report;
}

}  // namespace vitaplena
