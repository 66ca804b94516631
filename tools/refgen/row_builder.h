#pragma once

#include <string>
#include <vector>

#include "shipped_table.h"

namespace refgen {

// Fills one row of a table field by field name; unset fields stay empty.
class RowBuilder {
  public:
    explicit RowBuilder(const ShippedTable& table);

    // Sets a numeric field, rounded to its decimals; throws when the value does not fit.
    RowBuilder& number(const std::string& field, double value);
    // Sets a character, memo, date or logical field as given (checked later by checkTable).
    RowBuilder& text(const std::string& field, const std::string& value);
    std::vector<std::string> row() const { return values_; }

  private:
    const ShippedTable& table_;
    std::vector<std::string> values_;
};

}  // namespace refgen
