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

// The next row's cut-offs belong to an older child: an age without its own
// row has no reference, where a soft seek would have taken the next one.
TEST(GrowthBmiRowFor, FindsOnlyTheAgesOwnRowNotTheNextGreaterOne) {
    struct Case {
        uint32_t months;
        const GrowthBmiRow* row;
    };
    const std::vector<GrowthBmiRow> rows = bmiRows();
    const Case cases[] = {
        {24, &rows[0]}, {2, nullptr}, {25, nullptr}, {36, &rows[1]}, {37, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.months << " months");
        EXPECT_EQ(growthBmiRowFor(rows, c.months), c.row);
    }
    EXPECT_EQ(growthBmiRowFor(rows, 24)->girls[0], 24.2);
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

// As for the body-mass index, only a row of the child's own age is a
// reference: a soft seek's next row would be an older child's, or past the
// last age of the sex one of the other sex.
TEST(GrowthAgeRowFor, FindsOnlyTheExactSexAndAgeKeyNotTheNextGreaterOne) {
    struct Case {
        const char* key;
        bool found;
        char sex;
        uint32_t months;
    };
    const Case cases[] = {
        {"H 12", true, 'H', 12}, {"H  5", false, ' ', 0}, {"H 13", false, ' ', 0},
        {"M  1", true, 'M', 1},  {"M 31", false, ' ', 0}, {"M120", true, 'M', 120},
        {"H121", false, ' ', 0}, {"M121", false, ' ', 0}, {"H***", false, ' ', 0},
    };
    const std::vector<GrowthAgeRow> rows = ageRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const GrowthAgeRow* row = growthAgeRowFor(rows, c.key);
        ASSERT_EQ(row != nullptr, c.found);
        if (!c.found) continue;
        EXPECT_EQ(row->sex, c.sex);
        EXPECT_EQ(row->months, c.months);
        EXPECT_EQ(row->weight[0], c.months + (c.sex == 'M' ? 0.5 : 0));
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
