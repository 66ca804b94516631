#pragma once

#include <cstdint>
#include <vector>

#include "xbase/table.h"

namespace xbase::testing {

// The record numbers a walk from the top meets in the table's current order.
inline std::vector<uint32_t> walk(Table& t) {
    std::vector<uint32_t> order;
    for (t.goTop(); !t.eof(); t.skip())
        order.push_back(t.recno());
    return order;
}

}  // namespace xbase::testing
