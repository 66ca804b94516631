#pragma once

#include "foods/redo_outcome.h"
#include "xbase/date.h"

namespace xbase {
class Table;
}

// Making a stored 24-hour recall's totals agree with its stored lines again,
// after a save that was cut short left some lines new and the totals old.
namespace vitaplena {

// The tables a recall's redo works on, opened shared and writable (read-only
// for the foods), with deleted rows hidden as the program runs.
struct RecallTables {
    xbase::Table& records;   // "Recordatorio.DBF", tag Principal
    xbase::Table& lines;     // "RecordatDet.DBF", tag Principal
    xbase::Table& foods;     // the shipped foods, tag CLAVE
    xbase::Table& personal;  // "Personal.DBF", tag CLAVE
};

// The recall of patient, date and day (1 to 3):
// - Gone when its day-total row is missing: a new recall cut before that row
//   was written was never listed;
// - takes the locks a save takes of the rows it writes: the day-total row
//   and every meal row stored (Busy when one is held elsewhere);
// - computes each meal's vector from its stored lines in their order (1
//   portion) and checks them as a save does: no unit without a weight, no
//   meal above 10,000 kcal, every value of a meal and of the day within its
//   field;
// - writes each stored meal row (a missing one is not appended), then the
//   day-total row with the sum of the five meals; the lines stay.
// Running it again writes the same values. Throws RecordError, with nothing
// written, when a check fails; xbase::Error when a file cannot be read or
// written. The tables are back in their own orders on every way out.
RedoOutcome redoRecall(const RecallTables& tables, int patient, xbase::Date date, int day);

}  // namespace vitaplena
