/*
 * Checks the ideal body-fat range. idealFatBand turns an age in years into a three-character band,
 * idealFatKey puts the sex letter before it, and PCTIDEAL looks that key up among IdealFatRow
 * entries unless the range it is given already has a lower bound above zero. idealFatText formats
 * a range as text, and excessFat turns the fat above the range's upper bound into kilograms.
 */
#include "assessment/ideal_fat.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

// Each band includes its own upper age, so 30 stays " 30" while 31 moves to " 40", and every age
// above 60 reads "100".
TEST(IdealFatBand, HoldsEachBandsUpperAgeInItself) {
    const std::pair<uint32_t, const char*> cases[] = {
        {0, " 30"},  {30, " 30"}, {31, " 40"}, {40, " 40"}, {41, " 50"},
        {50, " 50"}, {51, " 60"}, {60, " 60"}, {61, "100"}, {120, "100"},
    };
    for (const auto& [ageYears, band] : cases)
        EXPECT_EQ(idealFatBand(ageYears), QString::fromLatin1(band)) << ageYears << " years";
}

TEST(IdealFatKey, BeginsWithTheSexLetter) {
    EXPECT_EQ(idealFatKey(30, true), QStringLiteral("M 30"));
    EXPECT_EQ(idealFatKey(30, false), QStringLiteral("H 30"));
    EXPECT_EQ(idealFatKey(75, false), QStringLiteral("H100"));
}

// Each row holds the sex, the band, and the lower and upper percent. The women's rows have no band
// 50 and no band 100, so a woman of 45 finds no row and gets the empty range.
const std::vector<IdealFatRow> kRows = {
    {"H", 30, 14, 20}, {"H", 40, 15, 21}, {"H", 100, 17, 23},
    {"M", 30, 21, 33}, {"M", 40, 22, 34}, {"M", 60, 24, 36},
};

struct RangeCase {
    const char* patient;
    IdealFatRange given;
    uint32_t ageYears;
    bool woman;
    IdealFatRange range;
};

// A given range is kept only when its lower bound is above zero. Both {0, 25} and {-1, 25} are
// replaced by the table's range for the sex and band.
TEST(PCTIDEAL, KeepsAGivenRangeElseLooksUpTheSexAndBand) {
    const RangeCase cases[] = {
        {"woman of 30", {}, 30, true, {21, 33}},
        {"man of 30", {}, 30, false, {14, 20}},
        {"woman of 31", {}, 31, true, {22, 34}},
        {"man of 61", {}, 61, false, {17, 23}},
        {"woman of 45: no band 50 in the table", {}, 45, true, {}},
        {"a given range is kept", {18, 25}, 30, true, {18, 25}},
        {"a given range with no lower bound is looked up", {0, 25}, 30, true, {21, 33}},
        {"a negative lower bound is looked up", {-1, 25}, 40, false, {15, 21}},
    };
    for (const RangeCase& c : cases) {
        const IdealFatRange got = PCTIDEAL(kRows, c.given, c.ageYears, c.woman);
        EXPECT_EQ(got, c.range) << c.patient << ": " << got.lower << "-" << got.upper;
    }
}

TEST(PCTIDEAL, FindsNothingInAnEmptyTable) {
    EXPECT_EQ(PCTIDEAL({}, {}, 30, true), IdealFatRange{});
}

// Bounds are rounded to whole numbers before they are aligned, so 20.5 shows as 21 and 30.4 as 30.
TEST(IdealFatText, RightAlignsEachWholeBoundInTwoCharacters) {
    const std::pair<IdealFatRange, const char*> cases[] = {
        {{21, 33}, "21-33%"},
        {{0, 0}, " 0- 0%"},
        {{8, 19}, " 8-19%"},
        {{20.5, 30.4}, "21-30%"},
    };
    for (const auto& [range, text] : cases)
        EXPECT_EQ(idealFatText(range), QString::fromLatin1(text)) << text;
}

struct ExcessCase {
    const char* patient;
    double bodyFatPercent;
    IdealFatRange range;
    double weightKg;
    double kg;
};

// The excess is (percent − upper) × weight / 100, kept to two decimals. For 32 % over 30 at 70 kg
// that gives 2 × 0.70 = 1.40, and for 33.3 % over 33 at 61.5 kg it gives 0.1845, which is kept as
// 0.18.
TEST(ExcessFat, IsTheFatAboveTheUpperBoundInKilogramsToTwoDecimals) {
    const ExcessCase cases[] = {
        {"32 % with an upper 30, 70 kg", 32, {21, 30}, 70, 1.40},
        {"25.3 % with an upper 30", 25.3, {21, 30}, 70, 0},
        {"exactly at the upper bound", 30, {21, 30}, 70, 0},
        {"33.3 % with an upper 33, 61.5 kg: 0.1845", 33.3, {21, 33}, 61.5, 0.18},
        // 20.2 − 20 in binary is a hair under 0.2, and the product a hair under 0.165.
        {"20.2 % with an upper 20, 82.5 kg: the half of 0.165 goes up", 20.2, {8, 20}, 82.5, 0.17},
        {"10.1 % with an upper 10, 45 kg: the half of 0.045 goes up", 10.1, {5, 10}, 45, 0.05},
    };
    for (const ExcessCase& c : cases)
        EXPECT_DOUBLE_EQ(excessFat(c.bodyFatPercent, c.range, c.weightKg), c.kg) << c.patient;
}

// With no range known ({0, 0}) every % of fat was once excess: a patient of
// no known range was told all her fat was too much. Nothing counts now.
TEST(ExcessFat, WithNoRangeKnownIsZeroRatherThanAllTheFat) {
    EXPECT_EQ(excessFat(25, {}, 80), 0);
    EXPECT_EQ(excessFat(60, {0, 0}, 120), 0);
}

}  // namespace
}  // namespace vitaplena
