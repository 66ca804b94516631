#pragma once

#include <QString>
#include <string>
#include <vector>

namespace vitaplena {

// What the start check came to.
struct TableRepairs {
    // One Spanish note for the user listing the tables repaired and what was
    // done to each, the tables another station holds (left for the next
    // start) and those that could not be checked; empty when there is nothing
    // to tell. A non-empty note also goes to the error log.
    QString note;
    // The file names, as the folder spells them, of the tables that could not
    // be checked (damaged, without their memo file, unreadable): the note told
    // them, and the rest of the start leaves them alone. A table another
    // station holds is not among them: it opens shared as ever.
    std::vector<std::string> failed;
};

// The start check: every table of the data folder dir, each opened
// exclusively, is checked and repaired of what an interrupted write left
// (see xbase::repairTable).
TableRepairs repairTables(const std::string& dir);

}  // namespace vitaplena
