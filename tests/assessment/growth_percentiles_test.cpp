/*
 * Checks how percentileClass places a value among ascending cut-offs and names its class from a
 * percentile list, using nine weight cut-offs and ten body-mass-index ones.
 */
#include "assessment/growth_percentiles.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

// Weight-for-age cut-offs in kg for the percentiles 3 to 97.
constexpr std::array<double, 9> kWeights{10, 11, 12, 13, 14, 15, 16, 17, 18};

// Body-mass-index cut-offs for the percentiles 3 to 97, with 85 among them.
constexpr std::array<double, 10> kIndexes{14, 14.5, 15, 15.5, 16, 17, 18, 18.5, 19, 20};

TEST(PercentileClass, AValueTakesTheFirstCutOffAboveItAndOneOnACutOffTheNextClass) {
    struct Case {
        double weight;
        int percentile;
    };
    // Trace: 12.99 lies below 13, the fourth cut-off, so it gets 25; 13 itself reaches that
    // cut-off and gets 50. From 17 up, including past the last cut-off, every value gets 97.
    const Case cases[] = {
        {0, 3},     {9.9, 3},    {10, 5},     {10.5, 5},
        {11, 10},   {12.99, 25}, {13, 50},    {14, 75},  // equal to the percentile-50 cut-off
        {15.5, 90}, {16, 95},    {16.99, 95}, {17, 97},  // from the percentile-95 cut-off up
        {17.5, 97}, {18, 97},    {25, 97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight << " kg");
        EXPECT_EQ(percentileClass(c.weight, kWeights, kGrowthPercentiles), c.percentile);
    }
}

TEST(PercentileClass, TheBodyMassIndexHasAClass85) {
    struct Case {
        double index;
        int percentile;
    };
    // 17 reaches the sixth cut-off and gets 85.
    const Case cases[] = {
        {13.9, 3}, {16, 75}, {17, 85}, {17.5, 85}, {18, 90}, {18.9, 95}, {19, 97}, {21, 97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        EXPECT_EQ(percentileClass(c.index, kIndexes, kBmiPercentiles), c.percentile);
    }
}

TEST(PercentileClass, CutOffsOfZeroPutEveryPositiveValueInTheLastClass) {
    // With every cut-off at 0, both 12 and 0 are at or above each one and land in 97; only −1 lies
    // below the first cut-off and gets 3.
    const std::array<double, 9> zeros{};
    EXPECT_EQ(percentileClass(12, zeros, kGrowthPercentiles), 97);
    EXPECT_EQ(percentileClass(0, zeros, kGrowthPercentiles), 97);
    EXPECT_EQ(percentileClass(-1, zeros, kGrowthPercentiles), 3);
}

}  // namespace
}  // namespace vitaplena
