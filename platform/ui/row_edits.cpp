#include "platform/ui/row_edits.h"

#include <algorithm>
#include <unordered_map>

namespace vitaplena::ui {
namespace {

// For each position of `values`, whether it belongs to one longest strictly
// increasing subsequence (negative values never do).
std::vector<bool> longestIncreasing(const std::vector<int>& values) {
    std::vector<int> tails;  // position of the smallest tail of each length
    std::vector<int> previous(values.size(), -1);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        if (values[i] < 0) continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](int tail, int value) { return values[tail] < value; });
        if (at != tails.begin()) previous[i] = *(at - 1);
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<bool> kept(values.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[i])
        kept[i] = true;
    return kept;
}

// Runs of consecutive positions where `marked` is true, in ascending order.
std::vector<RowRange> runs(const std::vector<bool>& marked) {
    std::vector<RowRange> out;
    for (int i = 0; i < static_cast<int>(marked.size()); ++i) {
        if (!marked[i]) continue;
        if (!out.empty() && out.back().first + out.back().count == i) {
            ++out.back().count;
        } else {
            out.push_back({i, 1});
        }
    }
    return out;
}

int indexOf(const std::vector<uint32_t>& rows, uint32_t recno) {
    return static_cast<int>(std::find(rows.begin(), rows.end(), recno) - rows.begin());
}

// The moves that bring the records both lists hold, in their old order, into
// their new order: each moved record goes right after the one it follows in
// the new list, which is in place already, so every record placed keeps the
// new order among the placed ones.
std::vector<RowMove> placeMoves(const std::vector<uint32_t>& before,
                                const std::vector<uint32_t>& after,
                                const std::unordered_map<uint32_t, int>& oldRow,
                                const std::vector<bool>& kept) {
    std::vector<uint32_t> current;
    for (uint32_t recno : before)
        if (oldRow.count(recno) != 0) current.push_back(recno);
    std::vector<RowMove> moves;
    std::optional<uint32_t> previous;
    for (uint32_t recno : after) {
        const auto old = oldRow.find(recno);
        if (old == oldRow.end()) continue;
        if (!kept[old->second]) {
            const int from = indexOf(current, recno);
            const int to = previous ? indexOf(current, *previous) + 1 : 0;
            if (to != from) {
                moves.push_back({from, to});
                current.erase(current.begin() + from);
                current.insert(current.begin() + (to > from ? to - 1 : to), recno);
            }
        }
        previous = recno;
    }
    return moves;
}

}  // namespace

std::optional<RowEdits> rowEdits(const std::vector<uint32_t>& before,
                                 const std::vector<uint32_t>& after, size_t maxEdits) {
    std::unordered_map<uint32_t, int> newRow;
    newRow.reserve(after.size());
    for (int i = 0; i < static_cast<int>(after.size()); ++i)
        newRow.emplace(after[i], i);
    std::unordered_map<uint32_t, int> oldRow;
    oldRow.reserve(before.size());
    std::vector<int> target(before.size(), -1);
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        const auto it = newRow.find(before[i]);
        if (it == newRow.end()) continue;
        target[i] = it->second;
        oldRow.emplace(before[i], i);
    }
    const std::vector<bool> kept = longestIncreasing(target);

    std::vector<bool> gone(before.size());
    std::vector<bool> fresh(after.size(), true);
    size_t moved = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        gone[i] = target[i] < 0;
        if (gone[i]) continue;
        fresh[target[i]] = false;
        if (!kept[i]) ++moved;
    }
    RowEdits edits;
    edits.removals = runs(gone);
    std::reverse(edits.removals.begin(), edits.removals.end());
    edits.insertions = runs(fresh);
    if (edits.size() + moved > maxEdits) return std::nullopt;
    edits.moves = placeMoves(before, after, oldRow, kept);
    return edits;
}

}  // namespace vitaplena::ui
