#pragma once

#include <QString>
#include <string>
#include <vector>

#include "store/shipped_tables.h"

namespace vitaplena {

// What the start check came to.
struct TableRepairs {
    // One Spanish note for the user listing the tables repaired and what was
    // done to each, the shipped tables put back, and those that could not be
    // checked; empty when there is nothing to tell. What was repaired or put
    // back also goes to the error log, and so do the tables another station
    // holds (left for the next start), which the note leaves out: in a
    // practice of several stations that is every start.
    QString note;
    // The file names, as the folder spells them, of the tables that could not
    // be checked (damaged, without their memo file, unreadable): the note told
    // them, and the rest of the start leaves them alone. A table another
    // station holds is not among them: it opens shared as ever.
    std::vector<std::string> failed;
};

// The start check: every table of the data folder dir, each opened
// exclusively, is checked without writing and then repaired of what an
// interrupted write left (see xbase::checkTable and xbase::repairTable). A
// table that the program ships under shippedRoot and the backup leaves out is
// put back from there instead (see putBackShippedTable) and checked again when
// it is damaged, or when its repair would change its rows (a count beyond the
// file, rows past the count, blank rows): the program never appends to it nor
// cuts it, so such rows are damage, and the files found are kept aside as they
// were. A tag rebuilt alone stays a repair.
TableRepairs repairTables(const std::string& dir, const QString& shippedRoot = kShippedRoot);

}  // namespace vitaplena
