#pragma once

#include <cstdint>

#include "xbase/dbf_header.h"
#include "xbase/value.h"

namespace xbase {

// Field bytes of a record to a value and back. Memo fields decode to the
// memo's block number as a number; the table layer reads the memo itself.

Value decodeField(const FieldDescriptor& field, const uint8_t* bytes);
// The same into out, reusing its text buffer: no allocation once it is warm.
void decodeFieldInto(const FieldDescriptor& field, const uint8_t* bytes, Value& out);

// Writes value into the field's bytes. Throws Error(Overflow) for a number
// too wide for the field and Error(Type) for a value of the wrong type;
// texts longer than a character field are cut to its length, as xBase does.
void encodeField(const FieldDescriptor& field, const Value& value, uint8_t* bytes);

// Whether encodeField writes number into the numeric field without
// Error(Overflow): a check before a save that must not stop half-way.
bool numberFits(const FieldDescriptor& field, double number);

// The empty value of the field's type: blanks, 0, the empty date, false.
Value emptyValue(const FieldDescriptor& field);

// The memo block number held in a memo field (0: no memo).
uint32_t memoBlock(const FieldDescriptor& field, const uint8_t* bytes);
void setMemoBlock(const FieldDescriptor& field, uint32_t block, uint8_t* bytes);

}  // namespace xbase
