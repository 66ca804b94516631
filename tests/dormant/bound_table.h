#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// A table of fields in a folder of its own, on one blank record, for a window
// to bind its properties to; reopen() reads back what the window wrote
// through a handle of its own.
class BoundTable {
  public:
    BoundTable(const std::string& fileName, const std::vector<xbase::FieldSpec>& fields);

    xbase::Table* get() const { return table_.get(); }
    std::unique_ptr<xbase::Table> reopen() const { return xbase::Table::open(path_); }

  private:
    xbase::testing::TempDir dir_;
    std::string path_;
    std::unique_ptr<xbase::Table> table_;
};

}  // namespace vitaplena::testing
