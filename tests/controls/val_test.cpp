#include <gtest/gtest.h>

#include "controls/val.h"

namespace vitaplena {
namespace {

TEST(Val, ReadsLeadingNumberAndStopsAtTheFirstOtherCharacter) {
    EXPECT_DOUBLE_EQ(Val(u"  12.50"), 12.5);
    EXPECT_DOUBLE_EQ(Val(u"-3"), -3);
    EXPECT_DOUBLE_EQ(Val(u"1,234.00"), 1);
    EXPECT_DOUBLE_EQ(Val(u"abc"), 0);
    EXPECT_DOUBLE_EQ(Val(u""), 0);
    EXPECT_DOUBLE_EQ(Val(u"12,5", u','), 12.5);
}

TEST(Str, RightAlignsAndShowsAsterisksWhenTheNumberDoesNotFit) {
    EXPECT_EQ(Str(53.75, 7, 2), QStringLiteral("  53.75"));
    EXPECT_EQ(Str(12345.6, 7, 2), QStringLiteral("*******"));
    EXPECT_EQ(Str(-0.001, 6, 2), QStringLiteral("  0.00"));
    EXPECT_EQ(Str(2.5, 5, 1, u','), QStringLiteral("  2,5"));
}

}  // namespace
}  // namespace vitaplena
