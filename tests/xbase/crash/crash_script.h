#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "xbase/table.h"

namespace xbase::crash {

// The table the crash sweeps write, in folder: a memo and three tags, one of
// them descending, with rows enough for leaves to split.
std::string sweepTable(const std::string& folder);
void makeSweepTable(const std::string& folder);

// A short run of changes, each ended by a commit after which onCommit runs
// with the writer's own handle.
struct CrashScript {
    const char* name;
    OpenOptions options;
    std::function<void(Table&, const std::function<void(Table&)>& onCommit)> run;
};

// Appends (with memos) whose keys split leaves, updates that move keys,
// deletes; every memo written to a new record, none changed.
CrashScript recordsScript();
// The same kind of changes through an exclusive open, which holds appended
// records and index pages until the commit.
CrashScript exclusiveScript();
// Updates that change a record's memo and fields in one commit.
CrashScript memoScript();
// Through an exclusive open: deletes and a memo change, a pack that swaps in
// new table, memo and index files, appends, then a reindex; the pack and the
// reindex each count as a commit.
CrashScript packScript();

const std::vector<CrashScript>& allScripts();
const CrashScript& scriptNamed(const std::string& name);

// What a table holds, as a committed state is compared: every record's bytes,
// every memo's text and every tag's order of records.
struct TableState {
    std::vector<std::vector<uint8_t>> records;
    std::vector<std::string> memos;
    std::vector<std::vector<uint32_t>> tagOrders;

    bool operator==(const TableState&) const = default;
};

// The state through an open handle; leaves it positioned nowhere in particular.
TableState stateOf(Table& table);

}  // namespace xbase::crash
