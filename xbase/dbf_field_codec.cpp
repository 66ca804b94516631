/*
 * Converts between the raw bytes of one field of a DBF record and a Value, choosing by the field's
 * type letter. N and F parse text digits. I, B and Y read little-endian binary. D parses YYYYMMDD
 * text, L reads one byte, and M yields the memo block number. Unknown types read as text.
 * encodeField writes only C, N, F, D and L fields and throws Unsupported for the rest. Text is cut
 * to the field length or padded with blanks.
 */
#include "xbase/dbf_field_codec.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "xbase/byte_order.h"
#include "xbase/error.h"
#include "xbase/number_text.h"

namespace xbase {
namespace {

// Covers exactly field.length bytes, so bytes must point to at least that many.
std::string_view view(const FieldDescriptor& field, const uint8_t* bytes) {
    return {reinterpret_cast<const char*>(bytes), field.length};
}

// Text longer than the field is cut off, and a shorter text is padded with blanks to the full
// length.
void fill(const FieldDescriptor& field, uint8_t* bytes, std::string_view text) {
    const size_t n = std::min<size_t>(text.size(), field.length);
    std::memcpy(bytes, text.data(), n);
    std::memset(bytes + n, ' ', field.length - n);
}

[[noreturn]] void wrongType(const FieldDescriptor& field, const char* expected) {
    throw Error(ErrorCode::Type, "put", "field " + field.name + " takes " + expected);
}

double binaryNumber(const FieldDescriptor& field, const uint8_t* bytes) {
    if (field.type == 'I' && field.length == 4) return static_cast<int32_t>(readLe32(bytes));
    if ((field.type == 'B' || field.type == 'Y') && field.length == 8) {
        uint64_t bits = 0;
        // Builds a 64-bit value from eight little-endian bytes, starting with the most significant
        // byte at index 7.
        for (int i = 7; i >= 0; --i)
            bits = bits << 8 | bytes[i];
        // Y holds a signed integer scaled by 10000, so a raw value of 123450000 reads as 12345.0.
        if (field.type == 'Y') return static_cast<double>(static_cast<int64_t>(bits)) / 10000.0;
        double d;
        // B reinterprets the bits as a double; memcpy avoids aliasing the integer as a double.
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // Binary types with an unexpected length read as 0.
    return 0;
}

}  // namespace

Value decodeField(const FieldDescriptor& field, const uint8_t* bytes) {
    switch (field.type) {
        case 'C':
            return Value::character(std::string(view(field, bytes)));
        case 'N':
        case 'F':
            return Value::numeric(parseNumber(view(field, bytes)), field.length, field.decimals);
        case 'I':
        case 'B':
        case 'Y':
            return Value::numeric(binaryNumber(field, bytes), field.type == 'I' ? 10 : 20,
                                  field.decimals);
        case 'D': {
            const auto d = Date::fromDtos(view(field, bytes));
            // A date that cannot be parsed decodes as the empty date rather than raising an error.
            return Value::ofDate(d ? *d : Date());
        }
        case 'L': {
            const char c = static_cast<char>(bytes[0]);
            // Any other byte, including a blank or '?', reads as false.
            return Value::ofLogical(c == 'T' || c == 't' || c == 'Y' || c == 'y');
        }
        case 'M':
            return Value::numeric(memoBlock(field, bytes));
        default:
            return Value::character(std::string(view(field, bytes)));
    }
}

void decodeFieldInto(const FieldDescriptor& field, const uint8_t* bytes, Value& out) {
    // Types outside this list, 'C' among them, take the text path, which assigns into out's
    // existing buffer. Every other member is reset so nothing from an earlier value is left
    // behind.
    const bool text = std::string_view("NFIBYDLM").find(field.type) == std::string_view::npos;
    if (text) {
        out.type = ValueType::Character;
        out.text.assign(view(field, bytes));
        out.number = 0;
        out.width = out.decimals = 0;
        out.date = Date();
        out.logical = false;
        return;
    }
    // Clearing the text keeps its buffer's capacity for the next text field.
    const Value v = decodeField(field, bytes);
    out.type = v.type;
    out.text.clear();
    out.number = v.number;
    out.width = v.width;
    out.decimals = v.decimals;
    out.date = v.date;
    out.logical = v.logical;
}

void encodeField(const FieldDescriptor& field, const Value& value, uint8_t* bytes) {
    switch (field.type) {
        case 'C':
            // A Memo value is accepted for a character field; its text is written like any other.
            if (value.type != ValueType::Character && value.type != ValueType::Memo)
                wrongType(field, "text");
            fill(field, bytes, value.text);
            return;
        case 'N':
        case 'F': {
            if (value.type != ValueType::Numeric) wrongType(field, "a number");
            const auto text = formatFixedWidth(value.number, field.length, field.decimals);
            // formatFixedWidth gives nullopt when the number needs more characters than the field
            // holds. The message shows the number formatted without a width limit.
            if (!text)
                throw Error(ErrorCode::Overflow, "put",
                            "field " + field.name + ": " +
                                formatFixed(value.number, field.decimals) + " does not fit in " +
                                std::to_string(field.length) + " characters");
            fill(field, bytes, *text);
            return;
        }
        case 'D':
            if (value.type != ValueType::Date) wrongType(field, "a date");
            fill(field, bytes, value.date.dtos());
            return;
        case 'L':
            if (value.type != ValueType::Logical) wrongType(field, "a logical value");
            // Only the first byte is written for a logical field.
            bytes[0] = value.logical ? 'T' : 'F';
            return;
        default:
            throw Error(ErrorCode::Unsupported, "put",
                        "field " + field.name + " of type " + std::string(1, field.type) +
                            " cannot be written");
    }
}

bool numberFits(const FieldDescriptor& field, double number) {
    return formatFixedWidth(number, field.length, field.decimals).has_value();
}

Value emptyValue(const FieldDescriptor& field) {
    switch (field.type) {
        case 'C':
            return Value::character(std::string(field.length, ' '));
        case 'D':
            return Value::ofDate(Date());
        case 'L':
            return Value::ofLogical(false);
        case 'M': {
            Value v = Value::character("");
            v.type = ValueType::Memo;
            return v;
        }
        default:
            return Value::numeric(0, field.length, field.decimals);
    }
}

uint32_t memoBlock(const FieldDescriptor& field, const uint8_t* bytes) {
    // A 4-byte memo field holds the block as a binary little-endian number; any other length holds
    // it as text digits.
    if (field.length == 4) return readLe32(bytes);
    const double block = parseNumber(view(field, bytes));
    // A pointer no file can hold reads as one past any file, which the memo
    // reader reports as damage.
    if (!(block >= 0 && block < 4294967295.0)) return 0xFFFFFFFF;
    return static_cast<uint32_t>(block);
}

void setMemoBlock(const FieldDescriptor& field, uint32_t block, uint8_t* bytes) {
    if (field.length == 4) {
        writeLe32(bytes, block);
        return;
    }
    // Block 0 means no memo, and it is stored as a blank field.
    if (block == 0) {
        std::memset(bytes, ' ', field.length);
        return;
    }
    // The block is written as digits with no decimals.
    fill(field, bytes, *formatFixedWidth(block, field.length, 0));
}

}  // namespace xbase
