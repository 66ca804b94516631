#pragma once

#include <cstddef>
#include <cstdint>

namespace xbase {

class Table;

// A table's order and the record it stands on, given back when the scope
// ends, on every way out: for code that reads through a handle other code
// stands on (a grid's rows walked while a question waits on the row the
// window will act on).
//
//   PlaceKept kept(table);
//   table.setOrder("NOMBRE");
//   for (table.goTop(); !table.eof(); table.skip()) ...
//
// A table at its end goes back to its end, even when another handle has
// appended records since. A table at its beginning goes back to its first
// record without the beginning flag. Putting back reads the record again
// from the file, as every move does.
class PlaceKept {
  public:
    explicit PlaceKept(Table& table);
    // A failure to go back (the file cannot be read) leaves the table where
    // the scope left it: the next read of that record reports it.
    ~PlaceKept();
    PlaceKept(const PlaceKept&) = delete;
    PlaceKept& operator=(const PlaceKept&) = delete;

  private:
    Table& table_;
    size_t order_;
    uint32_t recno_;  // 0 at the end of the table
};

}  // namespace xbase
