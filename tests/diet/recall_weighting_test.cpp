/*
 * Checks weightedRecallValue, which blends the figures of recall day 1, day 2 and the weekend
 * recall into one value, according to a weighting option and to which of day 2 and the weekend are
 * present.
 */
#include "diet/recall_weighting.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

struct WeightCase {
    int option;
    bool day2;
    bool weekend;
    double expected;  // of day 1 = 70, day 2 = 140, weekend = 210
};

// Every option over the four combinations of day 2 and weekend present.
const WeightCase kCases[] = {
    {1, true, true, 70},  {1, true, false, 70},  {1, false, true, 70},  {1, false, false, 70},
    {2, true, true, 105}, {2, true, false, 105}, {2, false, true, 70},  {2, false, false, 70},
    {3, true, true, 140}, {3, true, false, 105}, {3, false, true, 70},  {3, false, false, 70},
    {4, true, true, 135}, {4, true, false, 105}, {4, false, true, 70},  {4, false, false, 70},
    {5, true, true, 110}, {5, true, false, 70},  {5, false, true, 110}, {5, false, false, 70},
    {0, true, true, 70},  {6, true, true, 70},   {-1, true, true, 70},  {9, false, true, 70},
};

TEST(RecallWeighting, EveryOptionWithEachCombinationOfRecallsPresent) {
    for (const WeightCase& c : kCases) {
        // With 70, 140 and 210, option 4 over all three gives 2.5/7 x 70 + 2.5/7 x 140 + 2/7 x 210
        // = 25 + 50 + 60 = 135, and option 5 gives 5/7 x 70 + 2/7 x 210 = 110; options outside 1-5
        // give day 1 alone.
        EXPECT_NEAR(weightedRecallValue(c.option, {c.day2, c.weekend}, 70, 140, 210), c.expected,
                    1e-9)
            << "option " << c.option << " day2 " << c.day2 << " weekend " << c.weekend;
    }
}

TEST(RecallWeighting, AMissingDayOneCountsAsZero) {
    // 2.5/7 x 140 + 2/7 x 210 = 50 + 60; 5/7 x 0 + 2/7 x 210 = 60.
    EXPECT_NEAR(weightedRecallValue(4, {true, true}, 0, 140, 210), 110, 1e-9);
    EXPECT_NEAR(weightedRecallValue(5, {false, true}, 0, 140, 210), 60, 1e-9);
    // Option 3 with day 2 alone averages the two days: (0 + 140) / 2 = 70.
    EXPECT_NEAR(weightedRecallValue(3, {true, false}, 0, 140, 0), 70, 1e-9);
    EXPECT_EQ(weightedRecallValue(1, {true, true}, 0, 140, 210), 0);
}

}  // namespace
}  // namespace vitaplena
