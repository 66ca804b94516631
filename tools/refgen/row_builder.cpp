#include "row_builder.h"

#include <stdexcept>

#include "field_text.h"

namespace refgen {

RowBuilder::RowBuilder(const ShippedTable& table) : table_(table), values_(table.fields.size()) {}

RowBuilder& RowBuilder::number(const std::string& field, double value) {
    const std::size_t i = fieldIndex(table_, field);
    if (table_.fields[i].type != 'N') throw std::logic_error(field + " is not numeric");
    values_[i] = numberText(value, table_.fields[i]);
    return *this;
}

RowBuilder& RowBuilder::text(const std::string& field, const std::string& value) {
    values_[fieldIndex(table_, field)] = value;
    return *this;
}

}  // namespace refgen
