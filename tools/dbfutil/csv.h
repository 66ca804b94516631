#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace dbfutil {

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& text);

// Reads the next record of a CSV stream (fields may be quoted and span
// lines); nullopt at the end of the stream.
std::optional<std::vector<std::string>> readCsvRecord(std::istream& in);

}  // namespace dbfutil
