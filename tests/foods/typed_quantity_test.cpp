#include "foods/typed_quantity.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <optional>

#include "foods/recipe_lines.h"
#include "platform/ui/typed_number.h"
#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

TEST(TypedQuantities, NumbersFractionsAndAWholeNumberWithAFractionReadAsTheRecipesWriteThem) {
    const std::pair<const char*, double> cases[] = {
        {"", 0},        {"   ", 0},     {"2", 2},        {"1.5", 1.5},     {"0.25", 0.25},
        {".5", 0.5},    {"2.", 2},      {" 3 ", 3},      {"1/2", 0.5},     {"1 1/2", 1.5},
        {"2/3", 0.667}, {"1/3", 0.333}, {"0/4", 0},      {"0", 0},         {"1  1/2", 1.5},
        {"3/2", 1.5},   {"007", 7},     {"2 3/4", 2.75}, {"0 1/8", 0.125},
    };
    for (const auto& [text, quantity] : cases) {
        SCOPED_TRACE(text);
        const std::optional<double> read = typedValue(QString::fromUtf8(text));
        ASSERT_TRUE(read.has_value());
        // Whatever both read, they read alike once rounded as FCANTIDAD rounds.
        const double rounded = xbase::expr::roundHalfAway(*read, 3);
        EXPECT_DOUBLE_EQ(rounded, quantity);
        EXPECT_DOUBLE_EQ(rounded, FCANTIDAD(QString::fromUtf8(text)));
    }
}

// Before its rounding a quantity keeps what was typed, so that its owner can
// tell a quantity too small to show from none.
TEST(TypedQuantities, TheValueBeforeRoundingKeepsWhatWasTyped) {
    const std::pair<const char*, double> cases[] = {
        {"0.0000001", 1e-7}, {"2/3", 2.0 / 3}, {"1 1/3", 1 + 1.0 / 3}, {"0.0005", 0.0005}, {"", 0},
        {"-0.0001", -1e-4},  {"0.000", 0},     {"1.5", 1.5},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        const std::optional<double> read = typedValue(QString::fromUtf8(text));
        ASSERT_TRUE(read.has_value());
        EXPECT_DOUBLE_EQ(*read, value);
    }
    const std::optional<double> zero = typedValue(QStringLiteral("-0"));
    ASSERT_TRUE(zero.has_value());
    EXPECT_FALSE(std::signbit(*zero));
    EXPECT_EQ(typedValue(QStringLiteral("dos")), std::nullopt);
}

// A run of terms a person types is a slip ("2 500" for 2500 grams, "1 000"
// for a thousand), not the sum a stored text stands for.
TEST(TypedQuantities, OtherRunsOfTermsAreRefusedWhileStoredTextsStillSumThem) {
    const std::pair<const char*, double> cases[] = {
        {"2 500", 502},    {"1 000", 1}, {"1/2 1/2", 1}, {"1 2 3/4", 3.75}, {"1/8 1/8", 0.25},
        {"0.25  2", 2.25}, {"1 2 3", 6}, {"12/4 1", 4},  {"1.5 1/2", 2},    {"1 3", 4},
    };
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(typedValue(QString::fromUtf8(text)), std::nullopt);
        EXPECT_DOUBLE_EQ(FCANTIDAD(QString::fromUtf8(text)), stored);
    }
}

TEST(TypedQuantities, ALeadingMinusMakesTheWholeQuantityNegative) {
    const std::pair<const char*, double> cases[] = {
        {"-1", -1}, {" -2.5", -2.5}, {"-1/2", -0.5}, {"-1 1/2", -1.5}, {"- 1", -1},
    };
    for (const auto& [text, quantity] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(typedValue(QString::fromUtf8(text)), quantity);
    }
    EXPECT_EQ(typedValue(QStringLiteral("-2 500")), std::nullopt);
    const std::optional<double> zero = typedValue(QStringLiteral("-0"));
    ASSERT_TRUE(zero.has_value());
    EXPECT_EQ(*zero, 0);
    EXPECT_FALSE(std::signbit(*zero));  // shown as 0.000, never -0.000
}

TEST(TypedQuantities, AnyOtherTextIsNoQuantity) {
    for (const char* text : {"dos",   "1,5",  "2.5.1", "1/0",   "1/",     "/2", "1/2/3", "1.5/2",
                             "1/2.5", "-",    "--1",   "1 -1",  "1-",     "+1", "1e3",   "1½",
                             "½",     "2 kg", ".",     "1 . 2", "1\t1/2", "١",  "0x10",  "inf"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(typedValue(QString::fromUtf8(text)), std::nullopt);
    }
}

// A number too long for a double, or so small that it would come out as 0,
// is refused in every term rather than taken as infinity or as nothing.
TEST(TypedQuantities, ANumberTooLongToHoldIsNoQuantity) {
    const QString digits400(400, u'9');
    const QString tiny = QStringLiteral("0.") + QString(400, u'0') + u'1';
    for (const QString& text :
         {digits400, tiny, QStringLiteral("1/") + digits400, digits400 + QStringLiteral("/2"),
          QStringLiteral("1 ") + digits400 + QStringLiteral("/3"),
          digits400 + QStringLiteral(" 1/2"), QStringLiteral("-") + tiny}) {
        SCOPED_TRACE(text.left(12).toStdString());
        EXPECT_EQ(typedValue(text), std::nullopt);
    }
}

// A run of digits too long for a double is a number all the same, only
// too large; a text that is no number, or a tiny one, is not.
TEST(TypedQuantities, ARunOfDigitsNoDoubleHoldsIsTooLargeToHold) {
    const std::string digits(400, '9');
    const std::pair<std::string, bool> cases[] = {
        {digits, true},
        {" " + digits + ".5 ", true},
        {"-" + digits, true},
        {"0" + digits, true},
        {"12345", false},
        {"0." + std::string(400, '0') + "1", false},
        {"0." + digits, false},
        {digits + "x", false},
        {digits + ".5.5", false},
        {digits + "/2", false},
        {"", false},
    };
    for (const auto& [text, tooLarge] : cases) {
        SCOPED_TRACE(text.substr(0, 12));
        EXPECT_EQ(ui::tooLargeToHold(QString::fromStdString(text)), tooLarge);
        if (tooLarge) {
            EXPECT_EQ(typedValue(QString::fromStdString(text)), std::nullopt);
        }
    }
}

}  // namespace
}  // namespace vitaplena
