#include "foods/typed_quantity.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <optional>

#include "foods/recipe_lines.h"

namespace vitaplena {
namespace {

TEST(TypedQuantities, NumbersAndFractionsOfWholeNumbersAddUpAsTheRecipesWriteThem) {
    const std::pair<const char*, double> cases[] = {
        {"", 0},         {"   ", 0},        {"2", 2},          {"1.5", 1.5}, {"0.25", 0.25},
        {".5", 0.5},     {"2.", 2},         {" 3 ", 3},        {"1/2", 0.5}, {"1 1/2", 1.5},
        {"2/3", 0.667},  {"1/3", 0.333},    {"1/8 1/8", 0.25}, {"0/4", 0},   {"0", 0},
        {"1  1/2", 1.5}, {"0.25  2", 2.25}, {"1 2 3", 6},      {"3/2", 1.5}, {"007", 7},
        {"12/4 1", 4},
    };
    for (const auto& [text, quantity] : cases) {
        SCOPED_TRACE(text);
        const std::optional<double> read = typedQuantity(QString::fromUtf8(text));
        ASSERT_TRUE(read.has_value());
        EXPECT_DOUBLE_EQ(*read, quantity);
        // Whatever both read, they read alike.
        EXPECT_DOUBLE_EQ(*read, FCANTIDAD(QString::fromUtf8(text)));
    }
}

TEST(TypedQuantities, ALeadingMinusMakesTheWholeQuantityNegative) {
    const std::pair<const char*, double> cases[] = {
        {"-1", -1}, {" -2.5", -2.5}, {"-1/2", -0.5}, {"-1 1/2", -1.5}, {"- 1", -1},
    };
    for (const auto& [text, quantity] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(typedQuantity(QString::fromUtf8(text)), quantity);
    }
    const std::optional<double> zero = typedQuantity(QStringLiteral("-0"));
    ASSERT_TRUE(zero.has_value());
    EXPECT_EQ(*zero, 0);
    EXPECT_FALSE(std::signbit(*zero));  // shown as 0.000, never -0.000
}

TEST(TypedQuantities, AnyOtherTextIsNoQuantity) {
    for (const char* text : {"dos",   "1,5",  "2.5.1", "1/0",   "1/",     "/2", "1/2/3", "1.5/2",
                             "1/2.5", "-",    "--1",   "1 -1",  "1-",     "+1", "1e3",   "1½",
                             "½",     "2 kg", ".",     "1 . 2", "1\t1/2", "١",  "0x10",  "inf"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(typedQuantity(QString::fromUtf8(text)), std::nullopt);
    }
}

}  // namespace
}  // namespace vitaplena
