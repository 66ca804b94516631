#include "platform/ui/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace vitaplena::ui {
namespace {

TEST(PlainDecimals, AreDigitsWithAtMostOnePointAndNothingElse) {
    const std::pair<const char*, double> numbers[] = {
        {"2", 2},
        {"1.5", 1.5},
        {"0.25", 0.25},
        {".5", 0.5},
        {"2.", 2},
        {"007.50", 7.5},
        {"123456789012", 123456789012.0},
    };
    for (const auto& [text, value] : numbers) {
        SCOPED_TRACE(text);
        EXPECT_EQ(plainDecimal(QString::fromUtf8(text)), value);
    }
    for (const char* text : {"", ".", " 2", "2 ", "-2", "+2", "1,5", "2.5.1", "1/2", "1e3", "dos",
                             "١٢", "²", "0x1F", "nan", "inf"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(plainDecimal(QString::fromUtf8(text)), std::nullopt);
    }
}

TEST(TypedNumbers, AreEmptyOrAPlainDecimalWithAnOptionalMinusBetweenBlanks) {
    const std::pair<const char*, double> numbers[] = {
        {"", 0},    {"   ", 0},         {"1.5", 1.5},   {" 3 ", 3},
        {"-2", -2}, {" -0.25 ", -0.25}, {"\t12\t", 12}, {"-0", 0},
    };
    for (const auto& [text, value] : numbers) {
        SCOPED_TRACE(text);
        const std::optional<double> read = typedNumber(QString::fromUtf8(text));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, value);
        EXPECT_FALSE(value == 0 && std::signbit(*read));  // never a negative zero
    }
    for (const char* text :
         {"1,5", "2.5.1", "1/2", "1 1/2", "dos", "-", "--2", "- 2", "+2", "2-", "1e3", "1 000"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(typedNumber(QString::fromUtf8(text)), std::nullopt);
    }
}

TEST(TypedNumbers, TheRefusalNamesTheTextAndTheColumnEachOnOneLine) {
    EXPECT_EQ(notANumberMessage(QStringLiteral(" 1,5 "), QStringLiteral("Energía\r\nKcal")),
              QStringLiteral("«1,5» no es un número válido para «Energía Kcal». Escriba números "
                             "con punto decimal, por ejemplo 1.5."));
}

}  // namespace
}  // namespace vitaplena::ui
