#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "xbase/table.h"

namespace vitaplena {

// Every record of table, deleted ones left out, each made into a Row, in
// the order of the table's first tag: the order a seek on it follows.
template <typename Row>
std::vector<Row> readRows(xbase::Table& table, const std::function<Row(const xbase::Table&)>& row) {
    if (table.tagCount() > 0) table.setOrder(size_t{1});
    std::vector<Row> rows;
    for (table.goTop(); !table.eof(); table.skip(1)) {
        if (!table.deleted()) rows.push_back(row(table));
    }
    return rows;
}

}  // namespace vitaplena
