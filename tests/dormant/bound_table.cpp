#include "tests/dormant/bound_table.h"

namespace vitaplena::testing {

BoundTable::BoundTable(const std::string& fileName, const std::vector<xbase::FieldSpec>& fields)
    : path_(dir_.file(fileName)) {
    xbase::Table::create(path_, fields);
    table_ = xbase::Table::open(path_);
    table_->append();
    table_->commit();
    // The window takes the record's lock for each value it writes.
    table_->unlockAll();
}

}  // namespace vitaplena::testing
