#pragma once

#include <cstddef>

#include "xbase/table.h"

namespace vitaplena {

// A table put back in the order it had, however the work on it ends: the
// servers are shared between windows, each reading in its own order.
class OrderKept {
  public:
    explicit OrderKept(xbase::Table& table) : table_(table), order_(table.order()) {}
    ~OrderKept() { table_.setOrder(order_); }
    OrderKept(const OrderKept&) = delete;
    OrderKept& operator=(const OrderKept&) = delete;

  private:
    xbase::Table& table_;
    size_t order_;
};

}  // namespace vitaplena
