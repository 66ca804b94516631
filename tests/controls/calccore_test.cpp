#include <gtest/gtest.h>

#include <cmath>

#include "controls/calccore.h"
#include "tests/support/case_names.h"

namespace vitaplena {
namespace {

struct FloatCase {
    double value;
    const char* text;
    int decimals;  // default decimals afterwards; -1 when untouched
};

class FloatToString : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatToString, WritesTheCalculatorsDisplayText) {
    const FloatCase& c = GetParam();
    NumberSettings settings;
    settings.defaultDecimals = 7;
    CalcCore calc(settings);
    EXPECT_EQ(calc.FLOATTOSTRING(c.value), QString::fromLatin1(c.text));
    EXPECT_EQ(settings.defaultDecimals, c.decimals < 0 ? 7 : c.decimals);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatToString,
    ::testing::Values(FloatCase{8, "8.", 0}, FloatCase{2.5, "2.5", 1}, FloatCase{-2.5, "-2.5", 1},
                      FloatCase{1.0 / 3, "0.333333333333333", 15},
                      FloatCase{999999999999999.0, "999999999999999.", 0},
                      FloatCase{1e15, "Error", -1}, FloatCase{-1e15, "Error", -1},
                      FloatCase{-0.5, "-0.5", 1}, FloatCase{0, "0.", 0},
                      FloatCase{0.1 + 0.2, "0.3", 1}, FloatCase{8.8, "8.8", 1},
                      FloatCase{8.8 * 3, "26.4", 1}, FloatCase{-8.8, "-8.8", 1},
                      FloatCase{0.001234, "0.001234", 6}, FloatCase{1e-20, "0.", 0},
                      FloatCase{123456789012.5, "123456789012.5", 1}),
    [](const auto& p) {
        return vitaplena::testing::caseName(vitaplena::testing::numberText(p.param.value) +
                                            " gives " + p.param.text);
    });

TEST(CalcCore, AnErrorStaysUntilCleared) {
    NumberSettings settings;
    CalcCore calc(settings);
    calc.NSTATE = 2;
    EXPECT_DOUBLE_EQ(calc.MYDIV(8, 0), 0);
    EXPECT_TRUE(calc.LERROR);
    EXPECT_EQ(calc.FLOATTOSTRING(3), QStringLiteral("Error"));
    EXPECT_EQ(calc.NSTATE, 1);
    EXPECT_FALSE(calc.LENTRYSTARTED);
}

TEST(CalcCore, DecimalsAreRaisedNeverLowered) {
    NumberSettings settings;
    settings.defaultDecimals = 2;
    CalcCore calc(settings);
    calc.noteDecimals(QStringLiteral("0.125"));
    EXPECT_EQ(settings.defaultDecimals, 3);
    calc.noteDecimals(QStringLiteral("0.5"));
    EXPECT_EQ(settings.defaultDecimals, 3);
}

TEST(CalcCore, ARootOfANegativeIsAnError) {
    NumberSettings settings;
    CalcCore calc(settings);
    EXPECT_EQ(calc.FLOATTOSTRING(std::sqrt(-4.0)), QStringLiteral("Error"));
}

}  // namespace
}  // namespace vitaplena
