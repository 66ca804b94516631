/*
 * Reads the current record's fields by 1-based position: nameAt checks the position and maps it to
 * the field's name, and each typed read then goes through the table's by-name getter.
 */
#include "record/field_positions.h"

#include <string>

#include "platform/ui/date_text.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const std::string& nameAt(const xbase::Table& table, size_t position) {
    // Position 0 and anything past fieldCount are refused before the 0-based field() lookup; a
    // 14-field table accepts 1 to 14.
    if (position == 0 || position > table.fieldCount())
        throw xbase::Error(xbase::ErrorCode::NotFound, "field position",
                           table.alias() + " has no field " + std::to_string(position));
    return table.field(position - 1).name;
}

}  // namespace

QVariant dateAt(const xbase::Table& table, size_t position) {
    return ui::toQDate(table.getDate(nameAt(table, position)));
}

double numberAt(const xbase::Table& table, size_t position) {
    return table.getNumber(nameAt(table, position));
}

bool logicalAt(const xbase::Table& table, size_t position) {
    return table.getLogical(nameAt(table, position));
}

QString textAt(const xbase::Table& table, size_t position) {
    return QString::fromStdString(table.getString(nameAt(table, position)));
}

QString tickedCaptions(const xbase::Table& table, size_t first,
                       std::initializer_list<const char*> captions) {
    QString text;
    size_t position = first;
    for (const char* caption : captions) {
        // The position advances once per caption, ticked or not, so captions map to consecutive
        // fields.
        if (logicalAt(table, position++)) text += QString::fromUtf8(caption);
    }
    return text;
}

}  // namespace vitaplena
