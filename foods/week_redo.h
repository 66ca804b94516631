#pragma once

#include <cstdint>

#include "foods/redo_outcome.h"

namespace xbase {
class Table;
}

// What the redo of a weekly programme's save cut short comes to: a
// programme holds no figures of its own, so there is nothing to make agree;
// the user is told to check its days.
namespace vitaplena {

// Done when weeks ("VpSemana.DBF") lists programme number, Gone when it does
// not (a new programme cut before its row was written was never listed).
// Writes nothing; weeks is back in its own order. Throws xbase::Error when
// the table cannot be read.
RedoOutcome redoWeek(xbase::Table& weeks, uint32_t number);

}  // namespace vitaplena
