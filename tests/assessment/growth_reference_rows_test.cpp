#include "assessment/growth_reference_rows.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

TEST(GrowthAgeKey, IsTheSexLetterAndTheMonthsRightAlignedInThree) {
    struct Case {
        bool isGirl;
        uint32_t months;
        const char* key;
    };
    const Case cases[] = {
        {false, 31, "H 31"}, {true, 120, "M120"},   {false, 1, "H  1"},
        {true, 7, "M  7"},   {false, 1000, "H***"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(growthAgeKey(c.isGirl, c.months), c.key);
}

std::vector<GrowthBmiRow> bmiRows() {
    GrowthBmiRow at24{24, {}, {}};
    at24.boys[0] = 24.1;
    at24.girls[0] = 24.2;
    GrowthBmiRow at36{36, {}, {}};
    at36.boys[0] = 36.1;
    return {at24, at36};
}

TEST(GrowthBmiRowFor, TakesTheAgeOrTheNextGreaterKeyAndZerosPastTheEnd) {
    struct Case {
        uint32_t months;
        double firstBoysCutOff;
    };
    const Case cases[] = {{24, 24.1}, {2, 24.1}, {25, 36.1}, {36, 36.1}, {37, 0}};
    const std::vector<GrowthBmiRow> rows = bmiRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.months << " months");
        EXPECT_EQ(growthBmiRowFor(rows, c.months).boys[0], c.firstBoysCutOff);
    }
    EXPECT_EQ(growthBmiRowFor(rows, 37).girls[0], 0);
}

std::vector<GrowthAgeRow> ageRows() {
    std::vector<GrowthAgeRow> rows;
    for (char sex : {'H', 'M'})
        for (uint32_t months : {1u, 12u, 120u}) {
            GrowthAgeRow row;
            row.sex = sex;
            row.months = months;
            row.weight[0] = months + (sex == 'M' ? 0.5 : 0);
            rows.push_back(row);
        }
    return rows;
}

TEST(GrowthAgeRowFor, SeeksTheSexAndAgeKeyInByteOrder) {
    struct Case {
        const char* key;
        char sex;
        uint32_t months;
    };
    const Case cases[] = {
        {"H 12", 'H', 12}, {"H  5", 'H', 12},  {"H 13", 'H', 120},
        {"M  1", 'M', 1},  {"M 31", 'M', 120},
    };
    const std::vector<GrowthAgeRow> rows = ageRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const GrowthAgeRow row = growthAgeRowFor(rows, c.key);
        EXPECT_EQ(row.sex, c.sex);
        EXPECT_EQ(row.months, c.months);
    }
}

// A boy past the boys' last age is no girl: his row reads as zeros too.
TEST(GrowthAgeRowFor, PastTheLastKeyOfTheSexReadsAsZeros) {
    for (const char* key : {"M121", "H121"}) {
        SCOPED_TRACE(key);
        const GrowthAgeRow row = growthAgeRowFor(ageRows(), key);
        EXPECT_EQ(row.weight, (std::array<double, 9>{}));
        EXPECT_EQ(row.height, (std::array<double, 9>{}));
        EXPECT_EQ(row.headCircumference, (std::array<double, 9>{}));
    }
}

TEST(GrowthHeightRowFor, FindsTheHeightRoundedToWholeCentimetresExactly) {
    std::vector<GrowthHeightRow> rows(3);
    rows[0].heightCm = 85;
    rows[1].heightCm = 86;
    rows[2].heightCm = 90;
    struct Case {
        double heightCm;
        const GrowthHeightRow* row;
    };
    const Case cases[] = {
        {85, &rows[0]},  {85.49, &rows[0]}, {85.5, &rows[1]}, {86.4, &rows[1]}, {87, nullptr},
        {89.4, nullptr}, {89.5, &rows[2]},  {0, nullptr},     {120, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heightCm << " cm");
        EXPECT_EQ(growthHeightRowFor(rows, c.heightCm), c.row);
    }
}

}  // namespace
}  // namespace vitaplena
