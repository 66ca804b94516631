#include "platform/ui/narrowed_places.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vitaplena::ui {
namespace {

struct Case {
    std::string name;
    std::vector<Narrowable> laidOut;
    int width;
    std::vector<QRect> expected;
};

// Rooms laid out 400 px wide, made narrower.
const Case kCases[] = {
    {"AtTheWidthLaidOutNothingMoves",
     {{{0, 0, 300, 200}, 100}, {{310, 10, 80, 20}, 80}},
     400,
     {{0, 0, 300, 200}, {310, 10, 80, 20}}},
    {"WiderThanLaidOutNothingMoves", {{{310, 10, 80, 20}, 80}}, 500, {{310, 10, 80, 20}}},
    // The right margin laid out (10 px) is kept up to 8 px; the gap between
    // the grid and the buttons closes up to 4 px. The room's new edge is
    // 352 in each case below.
    {"AGridGivesUpWidthToTheButtonsBesideIt",
     {{{0, 0, 300, 200}, 100}, {{310, 10, 80, 20}, 80}, {{310, 60, 80, 20}, 80}},
     360,
     {{0, 0, 268, 200}, {272, 10, 80, 20}, {272, 60, 80, 20}}},
    {"AWideFieldGivesUpWidthInPlace",
     {{{0, 0, 100, 20}, 100}, {{110, 0, 280, 20}, 120}},
     360,
     {{0, 0, 100, 20}, {110, 0, 242, 20}}},
    // The label left of a field that cannot give up width moves with it,
    // the gap between them kept.
    {"AFieldMovesItsLabelAlong",
     {{{250, 0, 50, 20}, 50}, {{302, 0, 90, 20}, 90}},
     340,
     {{190, 0, 50, 20}, {242, 0, 90, 20}}},
    // A frame gives up width; the button at its far edge gives up what it
    // may and keeps inside it.
    {"AFrameKeepsItsContentsInside",
     {{{0, 0, 392, 100}, 40, true}, {{300, 20, 90, 20}, 80}, {{10, 20, 90, 20}, 80}},
     360,
     {{0, 0, 352, 100}, {270, 20, 80, 20}, {10, 20, 90, 20}}},
    // Controls in other rows stay where they are.
    {"OnlyTheRowsThatReachTheEdgeChange",
     {{{250, 0, 50, 20}, 50}, {{302, 0, 90, 20}, 90}, {{250, 40, 50, 20}, 50}},
     340,
     {{190, 0, 50, 20}, {242, 0, 90, 20}, {250, 40, 50, 20}}},
};

class NarrowedPlaces : public ::testing::TestWithParam<Case> {};

TEST_P(NarrowedPlaces, PlaceControlsForTheWidth) {
    const Case& c = GetParam();
    EXPECT_EQ(narrowedPlaces(c.laidOut, 400, c.width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rooms, NarrowedPlaces, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace vitaplena::ui
