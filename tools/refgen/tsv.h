#pragma once

#include <map>
#include <string>
#include <vector>

namespace refgen {

// A tab-separated source file: first non-comment line is the header; lines starting with "#"
// and empty lines are skipped.
class Tsv {
  public:
    // Throws std::runtime_error when the file cannot be read or a row has too many columns.
    explicit Tsv(const std::string& path);

    std::size_t size() const { return rows_.size(); }
    // Value of a column in a row; empty when the row is shorter. Throws for an unknown column.
    const std::string& text(std::size_t row, const std::string& column) const;
    // Value as a number; an empty value reads as 0. Throws on text that is not a number.
    double number(std::size_t row, const std::string& column) const;
    bool hasColumn(const std::string& column) const { return columns_.count(column) != 0; }

  private:
    std::string path_;
    std::map<std::string, std::size_t> columns_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace refgen
