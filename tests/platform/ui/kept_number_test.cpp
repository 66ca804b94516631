#include "platform/ui/kept_number.h"

#include <gtest/gtest.h>

namespace vitaplena::ui {
namespace {

TEST(KeptNumber, TheLargestFillsTheWidthWithNinesAroundThePoint) {
    EXPECT_EQ(largestKept(7, 2), QStringLiteral("9999.99"));
    EXPECT_EQ(largestKept(5, 1), QStringLiteral("999.9"));
    EXPECT_EQ(largestKept(4, 2), QStringLiteral("9.99"));
    EXPECT_EQ(largestKept(8, 3), QStringLiteral("9999.999"));
    EXPECT_EQ(largestKept(2, 0), QStringLiteral("99"));
}

TEST(KeptNumber, TheLeastAboveZeroIsOneInTheLastDecimal) {
    EXPECT_EQ(leastKept(2), QStringLiteral("0.01"));
    EXPECT_EQ(leastKept(1), QStringLiteral("0.1"));
    EXPECT_EQ(leastKept(3), QStringLiteral("0.001"));
    EXPECT_EQ(leastKept(0), QStringLiteral("1"));
}

TEST(KeptNumber, ANumberAboveZeroIsKeptAsZeroOnlyBelowHalfTheLeast) {
    const struct {
        double number;
        int decimals;
        bool zero;
    } cases[] = {
        {0.004, 2, true}, {0.005, 2, false},  {0.01, 2, false},  {0.04, 1, true},
        {0.05, 1, false}, {0.0004, 2, true},  {0.4, 0, true},    {0.5, 0, false},
        {0, 2, false},    {-0.004, 2, false}, {1e-300, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + std::to_string(c.decimals));
        EXPECT_EQ(keptAsZero(c.number, c.decimals), c.zero);
    }
}

}  // namespace
}  // namespace vitaplena::ui
