#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vitaplena {

// Reading and replacing whole INI files.

// The file's bytes, or nothing when the file does not exist.
// Throws xbase::Error (Io) when the file exists but cannot be read.
std::optional<std::string> readIniText(const std::string& path);

// Replaces the file with the text: the text goes to a temporary file in the same folder, which is
// flushed to disk and then renamed over the file, so a crash leaves either the old file or the
// new one, never half of one. An existing file keeps its permissions; a symbolic link keeps
// pointing at the file it named. Throws xbase::Error (Io) on any failure, leaving the old file.
void writeIniText(const std::string& path, std::string_view text);

}  // namespace vitaplena
