/*
 * Checks the three readers of typed numbers and the message shown when one is refused.
 * plainDecimal takes only ASCII digits with at most one point. typedNumber adds surrounding
 * blanks, one leading minus and empty-as-zero on top of that. heldNumber accepts what a double can
 * hold apart from infinities and NaN, including signs and exponents, and refuses any nonzero value
 * that overflows or rounds to zero. notANumberMessage quotes the refused text trimmed and cut
 * short, and names the column on one line.
 */
#include "platform/ui/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace vitaplena::ui {
namespace {

TEST(PlainDecimals, AreDigitsWithAtMostOnePointAndNothingElse) {
    // Leading and trailing points and leading zeros are all accepted; twelve digits still convert
    // exactly to the double compared with EXPECT_EQ.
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
    // Blanks, signs, commas, exponents, hex, words, non-ASCII digit forms and the spellings of nan
    // and inf are all refused here, even where heldNumber or typedNumber would read them.
    for (const char* text : {"", ".", " 2", "2 ", "-2", "+2", "1,5", "2.5.1", "1/2", "1e3", "dos",
                             "١٢", "²", "0x1F", "nan", "inf"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(plainDecimal(QString::fromUtf8(text)), std::nullopt);
    }
}

TEST(TypedNumbers, AreEmptyOrAPlainDecimalWithAnOptionalMinusBetweenBlanks) {
    // Empty or all-blank text reads as 0, and tabs count as blanks just as spaces do.
    const std::pair<const char*, double> numbers[] = {
        {"", 0},    {"   ", 0},         {"1.5", 1.5},   {" 3 ", 3},
        {"-2", -2}, {" -0.25 ", -0.25}, {"\t12\t", 12}, {"-0", 0},
    };
    for (const auto& [text, value] : numbers) {
        SCOPED_TRACE(text);
        const std::optional<double> read = typedNumber(QString::fromUtf8(text));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, value);
        // "-0" compares equal to 0, so only signbit can tell that the minus was dropped rather
        // than kept as a negative zero.
        EXPECT_FALSE(value == 0 && std::signbit(*read));  // never a negative zero
    }
    // A lone minus, a doubled one, a minus set apart by a blank and a trailing one are refused, as
    // are blanks inside a number such as "1 000".
    for (const char* text : {"1,5", "2.5.1", "1/2", "1 1/2", "dos", "-", "--2", "- 2", "+2", "2-",
                             "1e3", "1 000", "2 500"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(typedNumber(QString::fromUtf8(text)), std::nullopt);
    }
}

// A number is taken as typed or refused: never infinity for a number too
// long, never 0 for a number that is not 0, whatever the reader.
TEST(HeldNumbers, ANumberTooLongToHoldOrTooSmallToTellFromZeroIsRefusedByEveryReader) {
    const QString digits400(400, u'7');
    const QString zeros400(400, u'0');
    // Four texts: two overflow a double and two are nonzero fractions whose value would round to
    // zero.
    const QString tooLong[] = {
        digits400,
        digits400 + QStringLiteral(".5"),
        QStringLiteral("0.") + zeros400 + u'1',
        QStringLiteral(".") + zeros400 + QStringLiteral("25"),
    };
    for (const QString& text : tooLong) {
        SCOPED_TRACE(text.left(12).toStdString());
        EXPECT_EQ(heldNumber(text), std::nullopt);
        EXPECT_EQ(plainDecimal(text), std::nullopt);
        EXPECT_EQ(typedNumber(text), std::nullopt);
        // A leading minus does not rescue a number that is too long.
        EXPECT_EQ(typedNumber(u'-' + text), std::nullopt);
    }
    for (const char* text :
         {"1e400", "-1e400", "1e-400", "inf", "-inf", "nan", "infinity", "dos", "1,5", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(heldNumber(QString::fromUtf8(text)), std::nullopt);
    }
    // 300 zeros still fit on either side of the point, and a run of 400 zeros is refused only when
    // a nonzero digit follows it. "0e999" is exactly zero, so its huge exponent is no overflow.
    const std::pair<QString, double> held[] = {
        {QStringLiteral("1") + QString(300, u'0'), 1e300},
        {QStringLiteral("0.") + QString(300, u'0') + u'1', 1e-301},
        {zeros400, 0},
        {QStringLiteral("0.") + zeros400, 0},
        {QStringLiteral("2.5"), 2.5},
        {QStringLiteral("-3"), -3},
        {QStringLiteral("0e999"), 0},
    };
    for (const auto& [text, value] : held) {
        SCOPED_TRACE(text.left(12).toStdString());
        EXPECT_EQ(heldNumber(text), value);
    }
    // Length alone is no reason to refuse: typedNumber reads the 300-zero fraction that heldNumber
    // holds.
    EXPECT_EQ(typedNumber(QStringLiteral("0.") + QString(300, u'0') + u'1'), 1e-301);
}

TEST(TypedNumbers, TheRefusalNamesTheTextAndTheColumnEachOnOneLine) {
    // The quoted text loses its surrounding blanks, and the column name's CR LF becomes one space
    // so the message stays on one line.
    EXPECT_EQ(notANumberMessage(QStringLiteral(" 1,5 "), QStringLiteral("Energía\r\nKcal")),
              QStringLiteral("«1,5» no es un número válido para «Energía Kcal». Escriba números "
                             "con punto decimal, por ejemplo 1.5."));
}

// A box quoting 400 digits whole runs off the screen and hides its "Aceptar".
TEST(TypedNumbers, TheRefusalOfALongTextQuotesItCutShort) {
    const QString typed(400, u'9');
    // 400 nines are quoted as their first 40 followed by an ellipsis.
    EXPECT_EQ(notANumberMessage(typed, QStringLiteral("Cantidad")),
              QStringLiteral("«%1…» no es un número válido para «Cantidad». Escriba números con "
                             "punto decimal, por ejemplo 1.5.")
                  .arg(QString(40, u'9')));
}

}  // namespace
}  // namespace vitaplena::ui
