#pragma once

#include <memory>
#include <string>

#include "store/table_layout.h"
#include "xbase/table.h"

namespace vitaplena {

// The path of layout's table in the data folder dir; an existing file of the
// same name in another letter case is the one named.
std::string tablePath(const std::string& dir, const TableLayout& layout);

// Creates layout's table in dir, replacing a file of the same name, opens it
// exclusively under the layout's alias and builds its tags in order. The
// caller writes any default rows and closes the table.
std::unique_ptr<xbase::Table> buildTable(const std::string& dir, const TableLayout& layout);

// buildTable for a table without default rows, closed again.
void createTable(const std::string& dir, const TableLayout& layout);

}  // namespace vitaplena
