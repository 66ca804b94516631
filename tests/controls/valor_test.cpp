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

}  // namespace
}  // namespace vitaplena
