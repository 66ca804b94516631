#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vitaplena::ui {

// A run of rows: count rows from first.
struct RowRange {
    int first = 0;
    int count = 0;
    bool operator==(const RowRange&) const = default;
};

// One row taken out and put back before the row that stood at `before`
// (rows counted before the move), as QAbstractItemModel::beginMoveRows has it.
struct RowMove {
    int from = 0;
    int before = 0;
    bool operator==(const RowMove&) const = default;
};

// The row removals, moves and insertions that turn one list of record
// numbers into another, so that a grid following a table keeps its
// selection on every record that stays, moved ones too.
struct RowEdits {
    // Runs of the old list whose records are gone, last first: removing them
    // in this order leaves each next run where the old list had it.
    std::vector<RowRange> removals;
    // Then, one by one, the records whose place among the others changed.
    std::vector<RowMove> moves;
    // Then runs of the new list whose records are new, first first.
    std::vector<RowRange> insertions;

    size_t size() const { return removals.size() + moves.size() + insertions.size(); }
};

// The edits from before to after that leave in place the longest sequence of
// records the two lists hold in the same order; nullopt when that takes more
// than maxEdits runs and moves. REQUIRES: no record number appears twice in
// either list.
std::optional<RowEdits> rowEdits(const std::vector<uint32_t>& before,
                                 const std::vector<uint32_t>& after, size_t maxEdits);

}  // namespace vitaplena::ui
