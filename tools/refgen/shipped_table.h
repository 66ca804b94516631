#pragma once

#include <string>
#include <utility>
#include <vector>

namespace refgen {

// One field of a DBF layout: type is C, N, D, L or M; decimals only for N.
struct FieldDef {
    std::string name;
    char type;
    int length;
    int decimals;
};

// A reference table as the program ships it: layout, index tags and rows.
// Row values are DBF text: numbers as decimal text with ".", dates YYYYMMDD, logicals T/F,
// memos as stored (RTF for the recommendations); an empty string is an empty field.
struct ShippedTable {
    std::string fileName;
    std::vector<FieldDef> fields;
    std::vector<std::pair<std::string, std::string>> tags;  // tag name, key expression
    std::vector<std::vector<std::string>> rows;
};

// Position (0-based) of the field with this name; throws std::out_of_range when absent.
std::size_t fieldIndex(const ShippedTable& table, const std::string& name);

}  // namespace refgen
