/*
 * Builds one table file from a ShippedTable. It creates the file with fields taken from the
 * table's field definitions and opens it for exclusive use. It then appends each row in order,
 * creates each tag after the last row, and closes the file. Every value arrives as text and is
 * converted by its field's type before it is stored.
 */
#include "table_writer.h"

#include <memory>
#include <stdexcept>

#include "xbase/date.h"
#include "xbase/table.h"

namespace refgen {

namespace {

std::vector<xbase::FieldSpec> fieldSpecs(const ShippedTable& table) {
    std::vector<xbase::FieldSpec> specs;
    for (const FieldDef& f : table.fields)
        specs.push_back({f.name, f.type, f.length, f.decimals});
    return specs;
}

// N goes through std::stod, which throws if the text does not begin with a number. D must parse
// with fromDtos, or a runtime_error names the field. L is true only for exactly "T", so "t" or "Y"
// store false.
void putValue(xbase::Table& out, const FieldDef& field, const std::string& text) {
    switch (field.type) {
        case 'N':
            out.putNumber(field.name, std::stod(text));
            return;
        case 'D': {
            const auto date = xbase::Date::fromDtos(text);
            if (!date) throw std::runtime_error(field.name + ": not a date " + text);
            out.putDate(field.name, *date);
            return;
        }
        case 'L':
            out.putLogical(field.name, text == "T");
            return;
        default:  // C and M: UTF-8 text, stored in the table's code page by the engine
            out.putString(field.name, text);
    }
}

// Cells match fields by position. An empty cell is never put, so that field keeps whatever
// append() gives a new record.
void appendRow(xbase::Table& out, const ShippedTable& table, const std::vector<std::string>& row) {
    out.append();
    for (std::size_t f = 0; f < table.fields.size(); ++f) {
        if (!row[f].empty()) putValue(out, table.fields[f], row[f]);
    }
    out.commit();
}

}  // namespace

void writeTable(const ShippedTable& table, const std::string& dir) {
    const std::string path = dir + "/" + table.fileName;
    xbase::Table::create(path, fieldSpecs(table));
    const std::unique_ptr<xbase::Table> out =
        xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
    for (const auto& row : table.rows)
        appendRow(*out, table, row);
    // Tags are created only after every row has been committed.
    for (const auto& [name, key] : table.tags)
        out->createTag(name, key);
    out->close();
}

}  // namespace refgen
