/*
 * Loads a tab-separated file into memory. The first line that is neither empty nor a '#' comment
 * names the columns, and each later such line becomes a row of cells. Lookups go by row index and
 * column name and return the raw text or a parsed number. A trailing carriage return is dropped,
 * so CRLF files read the same as LF files.
 */
#include "tsv.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace refgen {

namespace {

// getline yields no cell after a final tab, so one is added by hand: "a\tb\t" gives three cells,
// the last one empty.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t'))
        cells.push_back(cell);
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

const std::string kEmpty;

}  // namespace

Tsv::Tsv(const std::string& path) : path_(path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto cells = splitTabs(line);
        if (header) {
            // A header name that appears twice maps to its later column.
            for (std::size_t i = 0; i < cells.size(); ++i)
                columns_[cells[i]] = i;
            header = false;
        } else if (cells.size() > columns_.size()) {
            throw std::runtime_error(path + ": too many columns in \"" + line + "\"");
        } else {
            rows_.push_back(std::move(cells));
        }
    }
}

const std::string& Tsv::text(std::size_t row, const std::string& column) const {
    const auto it = columns_.find(column);
    if (it == columns_.end()) throw std::runtime_error(path_ + " has no column " + column);
    const auto& cells = rows_.at(row);
    return it->second < cells.size() ? cells[it->second] : kEmpty;
}

double Tsv::number(std::size_t row, const std::string& column) const {
    const std::string& value = text(row, column);
    if (value.empty()) return 0.0;
    std::size_t used = 0;
    double result = 0.0;
    try {
        result = std::stod(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // used must reach the end of the value, so "12abc" or "12 " throws. Text that stod rejects
    // outright sets used to 0 and ends up in the same error.
    if (used != value.size()) {
        throw std::runtime_error(path_ + ": \"" + value + "\" in " + column + " is not a number");
    }
    return result;
}

}  // namespace refgen
