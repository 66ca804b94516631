#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/xbase/support/file_size_limit.h"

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

using xbase::testing::FileSizeLimit;

}  // namespace vitaplena::testing
