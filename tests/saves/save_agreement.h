#pragma once

#include <string>

#include "tests/saves/save_cases.h"

// Whether the figures the lists show of the item stored in a data folder are
// those its stored lines give, computed as its save computes them.
namespace vitaplena::saves {

// Why the listed figures of the item of the cases stored in dir disagree
// with its stored lines: a menu's meal rows and whole-day row, a recipe's
// master row and its copy among the personal foods, a recall's meal rows
// and day-total row. Empty when they agree, when the item is not listed once,
// and for a weekly programme, which has no figures. Deleted rows are read as
// the caller hides them.
std::string totalsFault(Item item, const std::string& dir);

}  // namespace vitaplena::saves
