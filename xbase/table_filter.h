#pragma once

#include <string>

#include "xbase/expr/expression.h"
#include "xbase/table.h"

namespace xbase {

// A filter condition compiled against one table.
struct Table::Filter {
    Filter(const Table& table, const std::string& text);
    // True when the table's current record satisfies the condition; a
    // condition that does not give a logical value is a Type error.
    bool accepts(const Table& table) const;

    Expression expression;
};

}  // namespace xbase
