#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vitaplena::testing {

// The file's bytes; empty when it cannot be read.
std::string slurp(const std::filesystem::path& path);

// Replaces the file's bytes.
void spit(const std::filesystem::path& path, const std::string& bytes);

// An archive whose entries are exactly those given, in their order and stored
// uncompressed, as another tool might write it; a name ending in '/' is a folder
// entry. Missing folders on the way to path are created.
void craftArchive(const std::filesystem::path& path,
                  const std::vector<std::pair<std::string, std::string>>& entries);

// Limits the size of the files this process writes while it lives: a full disk
// for any user, without root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
};

}  // namespace vitaplena::testing
