/*
 * Adds the matching regular files of a folder to a zip archive, and lists an archive's entries.
 * addFiles picks and sorts the files, copies any existing archive to a partial file and adds each
 * file to that copy as a libzip source. Only once libzip has written the copy on close is it
 * renamed over the archive; PartialArchive deletes the copy on every other way out.
 */
#include "platform/zip/zip_archive.h"

#include <algorithm>
#include <filesystem>

#include "platform/zip/file_mask.h"
#include "platform/zip/zip_file_source.h"
#include "platform/zip/zip_handle.h"
#include "xbase/error.h"

namespace vitaplena {
namespace fs = std::filesystem;
using zipdetail::ZipHandle;

namespace {

constexpr const char* kAdd = "zip add";
constexpr const char* kList = "zip list";

// Regular files straight in the folder matching a mask, the archive itself left out.
std::vector<fs::path> matchingFiles(const fs::path& folder, const std::vector<std::string>& masks,
                                    const fs::path& archive) {
    std::error_code ec;
    // is_directory also reports false when the folder cannot be examined, so that too counts as
    // NotFound.
    if (!fs::is_directory(folder, ec))
        throw xbase::Error(xbase::ErrorCode::NotFound, kAdd, "no folder " + folder.string());
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        std::error_code ignored;  // a dangling link is simply no file to store
        if (!item.is_regular_file(ignored) || !matchesAnyMask(name, masks)) continue;
        // The archive may sit in the folder it backs up; equivalent is false while it does not
        // exist yet.
        if (fs::equivalent(item.path(), archive, ignored)) continue;
        files.push_back(item.path());
    }
    if (ec) throw xbase::Error(xbase::ErrorCode::Io, kAdd, folder.string() + ": " + ec.message());
    // Sorting fixes the order of the entries, of the progress calls and of the names returned.
    std::sort(files.begin(), files.end());
    return files;
}

void addFile(zip_t* z, const fs::path& file, size_t place, size_t count,
             const ZipProgress& progress, const std::string& archive) {
    zip_source_t* source = zipdetail::fileSource(z, file, place, count, progress);
    if (!source) zipdetail::fail(kAdd, archive + " (" + file.string() + ")", zip_get_error(z));
    const std::string name = file.filename().string();
    const zip_int64_t index =
        zip_file_add(z, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A source that failed to be added is still the caller's, so it is freed here.
        zip_source_free(source);
        zipdetail::fail(kAdd, archive + " (" + name + ")", zip_get_error(z));
    }
    // libzip reads the file's data when the archive is closed, not here; this only chooses deflate
    // at level 9 for that write.
    if (zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) < 0)
        zipdetail::fail(kAdd, archive + " (" + name + ")", zip_get_error(z));
}

// The archive being written, under a name no listing of "*.zip" takes; removed unless it
// replaced the archive.
class PartialArchive {
  public:
    explicit PartialArchive(const std::string& archive)
        : archive_(archive), path_(archive + ".part") {
        std::error_code ec;
        // A partial file left from an earlier run is cleared before the copy is made.
        fs::remove(path_, ec);
        if (fs::exists(archive_, ec) && !fs::copy_file(archive_, path_, ec))
            throw xbase::Error(xbase::ErrorCode::Io, kAdd, path_ + ": " + ec.message());
    }
    ~PartialArchive() {
        std::error_code ec;
        if (!done_) fs::remove(path_, ec);
    }
    PartialArchive(const PartialArchive&) = delete;
    PartialArchive& operator=(const PartialArchive&) = delete;

    const std::string& path() const { return path_; }
    void replaceArchive() {
        std::error_code ec;
        fs::rename(path_, archive_, ec);
        if (ec) throw xbase::Error(xbase::ErrorCode::Io, kAdd, archive_ + ": " + ec.message());
        done_ = true;
    }

  private:
    std::string archive_;
    std::string path_;
    bool done_ = false;
};

}  // namespace

std::vector<std::string> ZipArchive::addFiles(const std::string& folder,
                                              const std::vector<std::string>& masks,
                                              const ZipProgress& progress) const {
    const auto files = matchingFiles(folder, masks, path_);
    std::vector<std::string> names;
    if (files.empty()) return names;
    // Declared before the handle so the handle is destroyed first, discarding libzip's work before
    // the partial file is removed.
    PartialArchive partial(path_);
    ZipHandle zip = ZipHandle::openForWriting(partial.path(), kAdd);
    for (size_t i = 0; i < files.size(); ++i) {
        addFile(zip.get(), files[i], i, files.size(), progress, path_);
        names.push_back(files[i].filename().string());
    }
    try {
        zip.close(path_, kAdd);
    } catch (const xbase::Error&) {
        // Cancellation surfaces as a libzip error from close, because the file sources are read
        // there; it is turned back into ZipCancelled.
        if (progress.cancelled && progress.cancelled()) throw ZipCancelled();
        throw;
    }
    // Reached only after close succeeded, so the archive is replaced by a complete copy or not at
    // all.
    partial.replaceArchive();
    return names;
}

std::vector<ZipEntry> ZipArchive::entries() const {
    ZipHandle zip = ZipHandle::openForReading(path_, kList);
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    std::vector<ZipEntry> list;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) < 0)
            zipdetail::fail(kList, path_, zip_get_error(zip.get()));
        list.push_back({st.name ? st.name : "", st.size});
    }
    return list;
}

}  // namespace vitaplena
