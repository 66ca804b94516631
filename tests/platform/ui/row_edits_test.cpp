#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/row_edits.h"

namespace vitaplena::ui {
namespace {

using Rows = std::vector<uint32_t>;

struct EditCase {
    const char* name;
    Rows before;
    Rows after;
    size_t edits;  // runs removed and inserted, and moves
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

// The list a grid holds after it is told the edits one by one.
Rows applied(Rows rows, const Rows& after, const RowEdits& edits) {
    for (const RowRange& run : edits.removals)
        rows.erase(rows.begin() + run.first, rows.begin() + run.first + run.count);
    for (const RowMove& move : edits.moves) {
        const uint32_t recno = rows[move.from];
        rows.erase(rows.begin() + move.from);
        rows.insert(rows.begin() + (move.before > move.from ? move.before - 1 : move.before),
                    recno);
    }
    for (const RowRange& run : edits.insertions)
        rows.insert(rows.begin() + run.first, after.begin() + run.first,
                    after.begin() + run.first + run.count);
    return rows;
}

class RowEditsTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(RowEditsTest, TurnTheOldListIntoTheNewWithTheFewestRunsAndMoves) {
    const EditCase& c = GetParam();
    const std::optional<RowEdits> edits = rowEdits(c.before, c.after, 100);
    ASSERT_TRUE(edits);
    EXPECT_EQ(applied(c.before, c.after, *edits), c.after);
    EXPECT_EQ(edits->size(), c.edits);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RowEditsTest,
    ::testing::Values(EditCase{"Unchanged", {4, 1, 3}, {4, 1, 3}, 0},
                      EditCase{"BothEmpty", {}, {}, 0}, EditCase{"FirstRecords", {}, {2, 1}, 1},
                      EditCase{"AllGone", {2, 1}, {}, 1},
                      EditCase{"AppendedInTheMiddle", {4, 1, 3}, {4, 7, 8, 1, 3}, 1},
                      EditCase{"DeletedRun", {4, 1, 3, 9, 2}, {4, 2}, 1},
                      EditCase{"KeyMovedForward", {4, 1, 3, 9, 2}, {1, 3, 9, 4, 2}, 1},
                      EditCase{"KeyMovedBack", {4, 1, 3, 9, 2}, {2, 4, 1, 3, 9}, 1},
                      EditCase{"DeletedAndAppendedApart", {4, 1, 3, 9}, {5, 4, 3, 9, 6}, 3},
                      EditCase{"Reversed", {1, 2, 3, 4}, {4, 3, 2, 1}, 3},
                      EditCase{"MovedAndGone", {1, 2, 3, 4, 5}, {2, 5, 3, 1}, 3}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RowEdits, RemovalsComeLastFirstAndInsertionsFirstFirst) {
    const auto edits = rowEdits({1, 2, 3, 4, 5, 6}, {10, 2, 3, 5, 11}, 100);
    ASSERT_TRUE(edits);
    EXPECT_EQ(edits->removals, (std::vector<RowRange>{{5, 1}, {3, 1}, {0, 1}}));
    EXPECT_TRUE(edits->moves.empty());
    EXPECT_EQ(edits->insertions, (std::vector<RowRange>{{0, 1}, {4, 1}}));
}

TEST(RowEdits, AMovedRecordGoesBeforeTheRowItMustPrecede) {
    const auto edits = rowEdits({1, 2, 3, 4}, {2, 3, 1, 4}, 100);
    ASSERT_TRUE(edits);
    EXPECT_EQ(edits->moves, (std::vector<RowMove>{{0, 3}}));
}

TEST(RowEdits, TooManyEditsAreRefused) {
    EXPECT_FALSE(rowEdits({1, 2, 3, 4, 5, 6}, {10, 2, 3, 5, 11}, 4));
    EXPECT_TRUE(rowEdits({1, 2, 3, 4, 5, 6}, {10, 2, 3, 5, 11}, 5));
}

}  // namespace
}  // namespace vitaplena::ui
