#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/dbf_header.h"

namespace vitaplena {

// One index tag of a table: its name, its key text exactly as stored in the
// CDX (spacing included, since other programs compare the texts) and its
// direction.
struct TagLayout {
    std::string name;
    std::string keyText;
    bool descending = false;
};

// Everything a creator needs to build a table: the file's base name (without
// folder or extension), the alias it is opened under while being built (empty:
// the table is never opened under an alias of its own), every field in file
// order and every tag in creation order.
struct TableLayout {
    std::string baseName;
    std::string alias;
    std::vector<xbase::FieldSpec> fields;
    std::vector<TagLayout> tags;

    // baseName + ".DBF".
    std::string fileName() const;
    // 0-based position of a field, any letter case; nullopt when absent.
    std::optional<size_t> fieldIndex(std::string_view name) const;
    // The field of that name, any letter case. Throws std::out_of_range when absent.
    const xbase::FieldSpec& field(std::string_view name) const;
    // True when a field is a memo, so the table has an FPT file beside it.
    bool hasMemo() const;
};

}  // namespace vitaplena
