#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vitaplena {

// One entry of an archive as stored.
struct ZipEntry {
    std::string name;
    std::uint64_t size = 0;  // uncompressed bytes
};

// Why extraction left an entry out.
enum class ZipSkipReason {
    PathPart,    // the name holds a folder, a root or a parent reference ("../x", "/tmp/x", "a/b")
    NotInMasks,  // the name matches none of the allowed masks
    Folder,      // the entry is a folder, not a file
};

struct ZipSkipped {
    std::string name;
    ZipSkipReason reason;
};

struct ZipExtractReport {
    std::vector<std::string> written;  // file names written into the folder
    std::vector<ZipSkipped> skipped;   // entries left out, never written anywhere
};

// How a long store or extraction reports its course and learns it must stop. Both calls come
// from the thread doing the work; either may be left empty.
struct ZipProgress {
    // A file is about to be stored or written: its name, its place (from 0) and how many there are.
    std::function<void(const std::string& name, size_t index, size_t count)> onFile;
    // Asked between blocks of data; true stops the work with ZipCancelled.
    std::function<bool()> cancelled;
};

// The work stopped because ZipProgress::cancelled said so; nothing was changed.
class ZipCancelled : public std::runtime_error {
  public:
    ZipCancelled() : std::runtime_error("zip work cancelled") {}
};

// A zip archive on disk, which need not exist until something is added to it. Every failure
// throws xbase::Error with the archive's path and what went wrong: NotFound for a missing archive
// or folder, Damaged for a file that is not a whole zip archive or an entry whose data do not
// check out, Unsupported for encrypted or oddly compressed entries, Io for the rest.
class ZipArchive {
  public:
    explicit ZipArchive(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // Stores every regular file directly in the folder whose name matches one of the masks
    // (no subfolders), under its bare name, compressed at the highest level. Creates the
    // archive when missing; an entry of the same name is replaced and other entries stay.
    // Returns the names stored, sorted; with none to store the archive is not touched. The new
    // archive is written under a temporary name beside it and renamed over it at the end, so a
    // failure or a cancellation (ZipCancelled) leaves the archive as it was, or absent.
    std::vector<std::string> addFiles(const std::string& folder,
                                      const std::vector<std::string>& masks,
                                      const ZipProgress& progress = {}) const;

    // The entries in the archive's order.
    std::vector<ZipEntry> entries() const;

    // Writes every entry whose bare name matches one of the masks into the folder, replacing
    // existing files; a file whose name differs only in letter case is the one replaced. The
    // entries are first written to temporary files in the folder and checked whole, and only
    // then renamed into place: a damaged archive, or a cancellation (ZipCancelled) before the
    // renaming, leaves the folder as it was.
    ZipExtractReport extract(const std::string& folder, const std::vector<std::string>& masks,
                             const ZipProgress& progress = {}) const;

  private:
    std::string path_;
};

}  // namespace vitaplena
