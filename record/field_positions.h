#pragma once

#include <QString>
#include <QVariant>
#include <cstddef>
#include <initializer_list>

namespace xbase {
class Table;
}

// Reads of the current record of a table by a field's 1-based position in
// the table's layout, as the history builders read the consultation tables.
// Each throws xbase::Error NotFound for a position past the table's fields.
namespace vitaplena {

// A date field as a QDate, null while empty.
QVariant dateAt(const xbase::Table& table, size_t position);
double numberAt(const xbase::Table& table, size_t position);
bool logicalAt(const xbase::Table& table, size_t position);
// A character field's text as stored, trailing blanks kept.
QString textAt(const xbase::Table& table, size_t position);

// The captions of the logical fields from position first on that are TRUE,
// joined as they stand (each caption carries its own separating blank).
QString tickedCaptions(const xbase::Table& table, size_t first,
                       std::initializer_list<const char*> captions);

}  // namespace vitaplena
