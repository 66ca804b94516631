/*
 * Compiles a filter once, resolving field names against the table. It then evaluates the filter on
 * the table's current record buffer and record number, accepting only a logical result.
 */
#include "xbase/table_filter.h"

#include "xbase/error.h"
#include "xbase/table_binding.h"

namespace xbase {

Table::Filter::Filter(const Table& table, const std::string& text)
    : expression(Expression::compile(text, TableResolver(table))) {}

bool Table::Filter::accepts(const Table& table) const {
    const Value v =
        expression.evaluate(TableRecordContext(table, table.currentRecord(), table.recno()));
    if (v.type != ValueType::Logical)
        throw Error(ErrorCode::Type, "filter", "\"" + expression.text() + "\" is not a condition",
                    table.path());
    return v.logical;
}

}  // namespace xbase
