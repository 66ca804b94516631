#pragma once

#include <QVariant>

namespace xbase {
class Table;
struct FieldDescriptor;
}  // namespace xbase

namespace vitaplena::ui {

// A field of the current record as the controls hold it: QString for
// character and memo fields (character ones without their trailing blanks),
// double for numbers, QDate for dates (null while empty), bool for logicals.
QVariant readField(const xbase::Table& table, const xbase::FieldDescriptor& field);

// Puts value into the field of the current record; the caller holds what
// Table::put requires. A memo's lines end in CR LF.
void writeField(xbase::Table& table, const xbase::FieldDescriptor& field, const QVariant& value);

// Whether value is of a kind the field stores: a number (or text that reads
// as one) for numeric fields, a date for dates, a bool for logicals, text for
// character and memo fields.
bool fitsField(const xbase::FieldDescriptor& field, const QVariant& value);

}  // namespace vitaplena::ui
