#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/xbase/support/file_size_limit.h"

namespace vitaplena::testing {

// The file's bytes; empty when it cannot be read.
std::string slurp(const std::filesystem::path& path);

// Replaces the file's bytes.
void spit(const std::filesystem::path& path, const std::string& bytes);

// The DBF at path as an append leaves it when a kill comes before its commit:
// a blank record after the last one, counted in the header, with no keys.
void addUncommittedAppend(const std::filesystem::path& path);

// An archive whose entries are exactly those given, in their order and stored
// uncompressed, as another tool might write it; a name ending in '/' is a folder
// entry. Missing folders on the way to path are created.
void craftArchive(const std::filesystem::path& path,
                  const std::vector<std::pair<std::string, std::string>>& entries);

// What a file holds and when it was last written.
struct FileState {
    std::string bytes;
    std::filesystem::file_time_type modified;
    bool operator==(const FileState&) const = default;
};

// Every file of the folder dir by name.
std::map<std::string, FileState> folderState(const std::filesystem::path& dir);

// Sets the modification time of every file of dir a year back, so that any
// later write shows, however coarse the file system's clock.
void ageFolder(const std::filesystem::path& dir);

// Checks that the folder dir holds the files of before, each as it was, and
// names those written since.
void expectFolderUntouched(const std::filesystem::path& dir,
                           const std::map<std::string, FileState>& before);

using xbase::testing::FileSizeLimit;

}  // namespace vitaplena::testing
