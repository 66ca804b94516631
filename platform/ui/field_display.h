#pragma once

#include <QString>

#include "xbase/dbf_header.h"
#include "xbase/value.h"

namespace vitaplena::ui {

// How a grid shows a field's value: text without its trailing blanks, numbers
// with the field's decimals, dates day first ("dd/mm/yyyy", empty for an empty
// date), logicals "T" or "F", memos in full.
QString fieldDisplayText(const xbase::FieldDescriptor& field, const xbase::Value& value);

}  // namespace vitaplena::ui
