#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "xbase/error.h"

// The pack and reindex passes over the tables of a data folder. Each table is
// taken exclusively for its turn; one that cannot be (held by a window or by
// another workstation) is left exactly as it was.
namespace vitaplena {

enum class TableOutcome {
    Done,
    InUse,    // held by another user of the table
    Missing,  // no such file in the data folder
    Failed,   // the engine refused; error says why
};

struct TableResult {
    std::string file;
    TableOutcome outcome = TableOutcome::Done;
    std::optional<xbase::Error> error;  // the engine's refusal of a Failed table
};

struct MaintenanceReport {
    std::vector<TableResult> tables;

    bool allDone() const;
    // The files that ended with outcome, in pass order.
    std::vector<std::string> files(TableOutcome outcome) const;
};

// The record tables that the pack clears of deleted records, in pack order;
// the personal foods come last, since the shell holds them open.
const std::vector<std::string>& COMPACTARTABLES();
// The personal-foods table, packed after the others.
inline const std::string kPersonalTable = "Personal.DBF";

// The tables whose indexes the reindex rebuilds besides the shell's four
// indexed shared tables (recipes, recipe lines, foods, personal foods), in
// rebuild order.
const std::vector<std::string>& REGENERAINDICESTABLES();

// Told of each table as its turn comes: its name and its place in the list (from 0).
using TableStep = std::function<void(const std::string& file, size_t index)>;

// Packs each of files in dir: deleted records go, memos are compacted and the
// tags rebuilt. Every table is opened, packed and closed within the call, so
// it may run on any one thread.
MaintenanceReport COMPACTAR(const std::string& dir, const std::vector<std::string>& files,
                            const TableStep& step = {});

// Rebuilds the tags that each of files in dir already has; creates none. Like
// COMPACTAR, it holds no table past the call.
MaintenanceReport REGENERAINDICES(const std::string& dir, const std::vector<std::string>& files,
                                  const TableStep& step = {});

}  // namespace vitaplena
