#pragma once

#include <string>

#include "shipped_table.h"

namespace refgen {

// Decimal text of value rounded half away from zero to the field's decimals.
// Throws std::range_error when the text is wider than the field: a value is never cut.
std::string numberText(double value, const FieldDef& field);

// Throws std::range_error naming table, row and field when any value does not fit its field
// (character width counted in characters, as the table stores one byte per character), or a
// numeric, date or logical value is malformed.
void checkTable(const ShippedTable& table);

// Number of characters of UTF-8 text.
std::size_t characterCount(const std::string& utf8);

// text with its ASCII letters in lower case; other bytes as they are.
std::string lower(std::string text);

// text without the blanks that start and end it.
std::string trimmed(const std::string& text);

}  // namespace refgen
