#include "controls/valor.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>
#include <limits>

namespace vitaplena {
namespace {

struct ValorCase {
    const char* what;
    QVariant value;
    uint32_t whole;  // VALOR
    double decimal;  // VALORF
};

// A page value of any kind read as a number: numbers are cut (VALOR) or kept
// (VALORF), negatives wrap as unsigned 32-bit numbers, texts are read as
// Val reads them, and every other kind counts as 0.
const ValorCase kCases[] = {
    {"a decimal is cut to its whole part", 3.7, 3u, 3.7},
    {"a whole number stays", 42, 42u, 42.0},
    {"a negative number wraps", -1.0, 4294967295u, -1.0},
    {"a negative decimal is cut before it wraps", -2.9, 4294967294u, -2.9},
    {"a number past 32 bits keeps its low part", 4294967301.0, 5u, 4294967301.0},
    {"a text is read by its leading number", QStringLiteral("  12.9 kg"), 12u, 12.9},
    {"a negative text wraps like a number", QStringLiteral("-1"), 4294967295u, -1.0},
    {"a text with a decimal comma stops at the comma", QStringLiteral("12,5"), 12u, 12.0},
    {"a text without digits is 0", QStringLiteral("ninguno"), 0u, 0.0},
    {"an empty text is 0", QString(), 0u, 0.0},
    {"a date is 0", QDate(2011, 3, 5), 0u, 0.0},
    {"a logical is 0", true, 0u, 0.0},
    {"no value at all is 0", QVariant(), 0u, 0.0},
    {"an infinite number is 0 as a whole", std::numeric_limits<double>::infinity(), 0u,
     std::numeric_limits<double>::infinity()},
};

TEST(Valor, ReadsEveryKindOfPageValueAsAWholeAndAsADecimalNumber) {
    for (const ValorCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VALOR(c.value), c.whole);
        EXPECT_DOUBLE_EQ(VALORF(c.value), c.decimal);
    }
}

TEST(Valor, ANumberThatIsNoNumberIsZeroAsAWhole) {
    EXPECT_EQ(VALOR(std::numeric_limits<double>::quiet_NaN()), 0u);
}

struct RoundingCase {
    const char* what;
    QVariant value;
    bool whole;
    double step;
    QVariant result;
};

// Rounding to a step, halves away from zero; an unknown step gives the value back as it came.
const RoundingCase kRoundingCases[] = {
    {"1874 to 50 goes down", 1874, true, 50, QVariant::fromValue(1850u)},
    {"1875 to 50 goes up", 1875, true, 50, QVariant::fromValue(1900u)},
    {"2.37 to 0.05 gives a decimal", 2.37, false, 0.05, 2.35},
    {"0.25 to 0.5 goes up", 0.25, false, 0.5, 0.5},
    {"7.5 to 5 goes up", 7.5, true, 5, QVariant::fromValue(10u)},
    {"1249 to 500 goes down", 1249, true, 500, QVariant::fromValue(1000u)},
    {"a text is read as a number", QStringLiteral("1874"), true, 50, QVariant::fromValue(1850u)},
    {"25 is no step: the value stays", 1874, true, 25, 1874},
    {"no step leaves a text as it is", QStringLiteral("abc"), true, 3, QStringLiteral("abc")},
    {"the largest whole number fits", 2147483647.0, true, 0.5, QVariant::fromValue(2147483647u)},
};

TEST(MIREDONDEO, RoundsToTheKnownStepsAndLeavesOthersAlone) {
    for (const RoundingCase& c : kRoundingCases) {
        SCOPED_TRACE(c.what);
        const QVariant result = MIREDONDEO(c.value, c.whole, c.step);
        EXPECT_EQ(result.typeId(), c.result.typeId());
        if (c.result.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(result.toDouble(), c.result.toDouble());
        } else {
            EXPECT_EQ(result, c.result);
        }
    }
}

TEST(MIREDONDEO, AResultOutsideTheWholeNumbersIsAnOverflowWhateverIsAsked) {
    for (const bool whole : {true, false}) {
        EXPECT_THROW(MIREDONDEO(-100.0, whole, 50), RoundingOverflow);
        EXPECT_THROW(MIREDONDEO(2147483648.0, whole, 0.5), RoundingOverflow);
    }
    EXPECT_NO_THROW(MIREDONDEO(-100.0, true, 7));
}

TEST(REDONDO, WritesTheQuotientAsAPercentageOrNotApplicable) {
    EXPECT_EQ(REDONDO(1500, 2000, 0), QStringLiteral("1%"));
    EXPECT_EQ(REDONDO(100 * 1500, 2000, 0), QStringLiteral("75%"));
    EXPECT_EQ(REDONDO(100 * 500, 2000, 0), QStringLiteral("25%"));
    EXPECT_EQ(REDONDO(5, 4, 1), QStringLiteral("1.3%"));
    EXPECT_EQ(REDONDO(-5, 4, 0), QStringLiteral("-1%"));
    EXPECT_EQ(REDONDO(42, 0, 0), QStringLiteral("N/A"));
    EXPECT_EQ(REDONDO(0, 0, 2), QStringLiteral("N/A"));
}

TEST(REDONDO, AQuotientWiderThanEightCharactersIsWrittenWhole) {
    EXPECT_EQ(REDONDO(123456789012.0, 1, 0), QStringLiteral("123456789012%"));
    EXPECT_EQ(REDONDO(1234567, 1, 2), QStringLiteral("1234567.00%"));
}

}  // namespace
}  // namespace vitaplena
