#pragma once

#include <string>
#include <vector>

#include "reference_tables.h"

namespace refgen {

// The shipped tables built once from the committed sources, shared by the tests.
inline const std::vector<ShippedTable>& builtTables() {
    static const std::vector<ShippedTable> tables = buildReferenceTables(VITAPLENA_REFDATA);
    return tables;
}

inline const std::string& value(const ShippedTable& t, std::size_t row, const std::string& field) {
    return t.rows.at(row).at(fieldIndex(t, field));
}

}  // namespace refgen
