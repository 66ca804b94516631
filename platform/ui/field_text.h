#pragma once

#include <QString>

#include "xbase/dbf_header.h"
#include "xbase/value.h"

namespace vitaplena::ui {

// How the table browser shows and takes the value of any field: text as
// stored without its trailing blanks, numbers with the field's decimals, dates
// day first ("dd/mm/yyyy"), logicals "T" or "F", memos in full.

QString fieldText(const xbase::FieldDescriptor& field, const xbase::Value& value);

// Whether the browser lets the user change a field of this type (character,
// numeric, float, date, logical and memo fields).
bool editableField(const xbase::FieldDescriptor& field);

// The value a text stands for in an editable field. Throws xbase::Error(Type)
// for a text that is no value of the field's type (a word in a number, a day
// that does not exist).
xbase::Value fieldValue(const xbase::FieldDescriptor& field, const QString& text);

}  // namespace vitaplena::ui
