/*
 * Checks the body-fat percentage read from a skinfold table. skinfoldFatKey rounds the skinfold
 * sum to the nearest five and puts the sex letter before it, and skinfoldFatFieldPosition picks
 * the age column. PCTGRASA returns that column of the first row with the key, or 0 when no row
 * matches. skinfoldTableFat adds the conditions under which the table's value is used at all.
 */
#include "assessment/skinfold_fat.h"

#include <gtest/gtest.h>

#include <optional>

namespace vitaplena {
namespace {

struct KeyCase {
    double skinfoldSumMm;
    bool woman;
    const char* key;
};

// Halves round up: 42 gives 40, while 42.5 and 43 give 45, and 47.5 gives 50. A sum of 2 rounds to
// 0. 998 needs more than three characters, so it shows as "***".
TEST(SkinfoldFatKey, IsTheSexLetterAndTheSumToTheNearestFiveInThreeCharacters) {
    const KeyCase cases[] = {
        {40, true, "M 40"},   {42, true, "M 40"},    {43, true, "M 45"},   {47.4, true, "M 45"},
        {42.5, true, "M 45"}, {47.5, false, "H 50"}, {115, false, "H115"}, {5, false, "H  5"},
        {2, true, "M  0"},    {0, false, "H  0"},    {998, true, "M***"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(skinfoldFatKey(c.skinfoldSumMm, c.woman), QString::fromLatin1(c.key))
            << c.skinfoldSumMm << (c.woman ? " mm, woman" : " mm, man");
}

// Every age under 30 takes position 3, and each decade from 30 adds one up to 6, which then serves
// every age from 50.
TEST(SkinfoldFatFieldPosition, GivesEachDecadeFromThirtyItsOwnColumn) {
    const std::pair<uint32_t, int> cases[] = {
        {0, 3}, {29, 3}, {30, 4}, {39, 4}, {40, 5}, {49, 5}, {50, 6}, {59, 6}, {99, 6},
    };
    for (const auto& [ageYears, position] : cases)
        EXPECT_EQ(skinfoldFatFieldPosition(ageYears), position) << ageYears << " years";
}

// Each row holds the sex, the sum, and the percentages for positions 3 to 6. The men's 115 mm row
// has no women's counterpart.
const std::vector<SkinfoldFatRow> kRows = {
    {"H", 40, 12.2, 17.0, 19.8, 21.4},  {"H", 45, 13.3, 18.6, 21.4, 23.0},
    {"H", 115, 26.1, 28.4, 32.9, 36.0}, {"M", 40, 20.1, 23.2, 25.3, 27.6},
    {"M", 45, 22.1, 24.7, 27.2, 29.6},
};

struct FatCase {
    const char* patient;
    double skinfoldSumMm;
    uint32_t ageYears;
    bool woman;
    double percent;
};

// The sum is rounded before the look-up, so a man of 49 with 113 mm reads the 115 row at position
// 5, which gives 32.9.
TEST(PCTGRASA, ReadsTheAgeColumnOfTheRowOfTheSexAndRoundedSum) {
    const FatCase cases[] = {
        {"woman of 25, 42 mm", 42, 25, true, 20.1},
        {"woman of 29, 43 mm", 43, 29, true, 22.1},
        {"woman of 30, 47.4 mm: the second column", 47.4, 30, true, 24.7},
        {"man of 39, 40 mm", 40, 39, false, 17.0},
        {"man of 40, 115 mm", 115, 40, false, 32.9},
        {"man of 49, 113 mm", 113, 49, false, 32.9},
        {"man of 50, 115 mm", 115, 50, false, 36.0},
        {"man of 80, 45 mm", 45, 80, false, 23.0},
        {"a sum past the table's rows", 200, 25, true, 0},
        {"a sum below the table's rows", 12, 25, false, 0},
        {"a sum only the other sex has", 115, 25, true, 0},
    };
    for (const FatCase& c : cases)
        EXPECT_EQ(PCTGRASA(kRows, c.skinfoldSumMm, c.ageYears, c.woman), c.percent) << c.patient;
}

TEST(PCTGRASA, IsZeroOverAnEmptyTable) {
    EXPECT_EQ(PCTGRASA({}, 40, 25, true), 0);
}

struct RuleCase {
    const char* patient;
    FourSkinfolds folds;
    uint32_t ageYears;
    std::optional<double> percent;
};

// The table's % only with every fold measured, from 17 years, for a sum it
// has; none otherwise, so the page keeps its own.
TEST(SkinfoldTableFat, NeedsTheFourFoldsAnAgeOfSeventeenAndARow) {
    const FourSkinfolds fortyFive{10, 15, 12, 8};
    // Every fold case and the negative case still add up to 45 mm, a sum with a row, so only the
    // fold rule can turn the result to none. The last case adds up to 65 mm, which has no row.
    const RuleCase cases[] = {
        {"woman of 25", fortyFive, 25, 22.1},
        {"woman of 17", fortyFive, 17, 22.1},
        {"girl of 16", fortyFive, 16, std::nullopt},
        {"girl of 10", fortyFive, 10, std::nullopt},
        {"no biceps", {0, 15, 12, 18}, 25, std::nullopt},
        {"no triceps", {10, 0, 12, 23}, 25, std::nullopt},
        {"no subscapular", {10, 15, 0, 20}, 25, std::nullopt},
        {"no suprailiac", {10, 15, 20, 0}, 25, std::nullopt},
        {"a negative fold", {-5, 15, 27, 8}, 25, std::nullopt},
        {"a sum without a row", {20, 25, 12, 8}, 25, std::nullopt},
    };
    for (const RuleCase& c : cases) {
        const double sum =
            c.folds.biceps + c.folds.triceps + c.folds.subscapular + c.folds.suprailiac;
        EXPECT_EQ(skinfoldTableFat(kRows, c.folds, sum, c.ageYears, true), c.percent) << c.patient;
    }
}

// When two rows share a key the first one wins, so 20.1 is returned and the later 99 is never
// read.
TEST(PCTGRASA, TakesTheFirstOfTwoRowsWithOneKey) {
    const std::vector<SkinfoldFatRow> rows = {{"M", 40, 20.1, 0, 0, 0}, {"M", 40, 99, 0, 0, 0}};
    EXPECT_EQ(PCTGRASA(rows, 40, 25, true), 20.1);
}

}  // namespace
}  // namespace vitaplena
