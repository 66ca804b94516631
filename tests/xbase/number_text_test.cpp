#include "xbase/number_text.h"

#include <gtest/gtest.h>

#include "xbase/error.h"

namespace xbase {
namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

TEST(NumberText, FormatFixedRoundsHalfAwayFromZeroAtTheDigitsShown) {
    const FixedCase cases[] = {
        {2.675, 2, "2.68"},
        {-2.675, 2, "-2.68"},
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {1.005, 2, "1.01"},
        {72.5, 2, "72.50"},
        {-0.004, 2, "0.00"},
        {0.0, 3, "0.000"},
        {123456, 0, "123456"},
        {0.05, 1, "0.1"},
        {1e15, 0, "1000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberText, FixedWidthRefusesWhatDoesNotFit) {
    EXPECT_EQ(formatFixedWidth(7, 6, 0), "     7");
    EXPECT_EQ(formatFixedWidth(-12.5, 6, 2), "-12.50");
    EXPECT_FALSE(formatFixedWidth(-123.5, 6, 2));
    EXPECT_FALSE(formatFixedWidth(1000000, 6, 0));
}

// A number too wide for its key would find another row, or none: refused.
TEST(NumberText, KeyDigitsRefuseWhatDoesNotFit) {
    EXPECT_EQ(keyDigits(12, 6), "    12");
    EXPECT_EQ(keyDigits(999999, 6), "999999");
    for (const double number : {1000000.0, 12345678.0, 1e300}) {
        SCOPED_TRACE(number);
        try {
            keyDigits(number, 6);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), ErrorCode::Overflow);
        }
    }
}

TEST(NumberText, ParseReadsFieldTextAndStopsAtJunk) {
    EXPECT_EQ(parseNumber("   -12.50"), -12.5);
    EXPECT_EQ(parseNumber("      "), 0);
    EXPECT_EQ(parseNumber(""), 0);
    EXPECT_EQ(parseNumber("12abc"), 12);
    EXPECT_EQ(parseNumber("+3.5"), 3.5);
    EXPECT_EQ(parseNumber("1.2.3"), 1.2);
}

}  // namespace
}  // namespace xbase
