#include "xbase/place_kept.h"

#include "xbase/table.h"

namespace xbase {

PlaceKept::PlaceKept(Table& table)
    : table_(table), order_(table.order()), recno_(table.eof() ? 0 : table.recno()) {}

PlaceKept::~PlaceKept() {
    try {
        table_.setOrder(order_);
        const bool there = recno_ == 0 ? table_.eof() : !table_.eof() && table_.recno() == recno_;
        // goTo(0) lands at the end, wherever the end is now.
        if (!there) table_.goTo(recno_);
    } catch (...) {
        // See the declaration: the record read next tells.
    }
}

}  // namespace xbase
