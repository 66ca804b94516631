#include "assessment/child_energy.h"

#include <gtest/gtest.h>

#include "assessment/age_in_months.h"

namespace vitaplena {
namespace {

// Rows keyed by the age in months, with values that tell the fields apart:
// boys' reference weight, boys' kcal per kg of the levels 1 to 3, then the
// girls' likewise.
std::vector<ChildEnergyRow> sampleTable() {
    return {
        {24, 12.5, {70, 75, 80}, 11.5, {68, 73, 78}},
        {31, 18, {72, 80, 88}, 13.5, {69, 76, 83}},
        {36, 14.3, {71, 77, 84}, 13.9, {67, 74, 81}},
        {42, 15.2, {70, 76, 83}, 14.6, {66, 72, 79}},
    };
}

TEST(ChildEnergyRowFor, TakesTheRowOfTheAgeOrOfTheNextGreaterKeyAndTheLastPastTheEnd) {
    struct Case {
        uint32_t months;
        uint32_t key;
        double boysReferenceWeight;
    };
    const Case cases[] = {
        {31, 31, 18},    // the key itself
        {25, 31, 18},    // between two keys: the next greater
        {1, 24, 12.5},   // below the first key: the first row
        {42, 42, 15.2},  // the last key
        {43, 42, 15.2},  // past the end: the last row
        {240, 42, 15.2},
    };
    const std::vector<ChildEnergyRow> table = sampleTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.months << " months");
        const ChildEnergyRow row = childEnergyRowFor(table, c.months);
        EXPECT_EQ(row.months, c.key);
        EXPECT_EQ(row.boysReferenceWeight, c.boysReferenceWeight);
    }
    const ChildEnergyRow end = childEnergyRowFor(table, 43);
    EXPECT_EQ(end.girlsReferenceWeight, 14.6);
    EXPECT_EQ(end.boysKcalPerKg, (std::array<double, 3>{70, 76, 83}));
    EXPECT_EQ(end.girlsKcalPerKg, (std::array<double, 3>{66, 72, 79}));
}

TEST(ChildEnergyRowFor, AnEmptyTableReadsAsZeros) {
    EXPECT_EQ(childEnergyRowFor({}, 31).boysReferenceWeight, 0);
}

struct EnergyCase {
    const char* label;
    uint32_t months;
    bool isGirl;
    ChildActivityLevel level;
    double weightKg;
    double realWeightKcal;
    double referenceWeightKcal;
};

TEST(ChildEnergy, MultipliesTheRealAndTheReferenceWeightByTheKcalPerKgOfSexAndLevel) {
    const EnergyCase cases[] = {
        // A boy of 20 kg at "Moderado", 80 kcal per kg, reference weight 18 kg.
        {"boy, moderate", 31, false, ChildActivityLevel::Moderate, 20, 1600, 1440},
        {"no sex recorded counts as a boy", 31, false, ChildActivityLevel::Sedentary, 20, 1440,
         1296},
        {"boy, vigorous", 31, false, ChildActivityLevel::Vigorous, 20, 1760, 1584},
        // 13.5 x 69 = 931.5 rounds away from zero.
        {"girl, sedentary", 31, true, ChildActivityLevel::Sedentary, 14, 966, 932},
        // A girl of 42 months at "Vigoroso": 79 kcal per kg, reference 14.6 kg.
        {"girl, vigorous", 42, true, ChildActivityLevel::Vigorous, 15.5, 1225, 1153},
        {"weight 0", 31, false, ChildActivityLevel::Moderate, 0, 0, 1440},
        // 14.6 x 72 = 1051.2.
        {"past the table's end: its last row", 43, true, ChildActivityLevel::Moderate, 20, 1440,
         1051},
    };
    const std::vector<ChildEnergyRow> table = sampleTable();
    for (const EnergyCase& c : cases) {
        SCOPED_TRACE(c.label);
        const ChildEnergy energy =
            childEnergy(childEnergyRowFor(table, c.months), c.isGirl, c.level, c.weightKg);
        ASSERT_TRUE(energy.realWeightKcal.has_value());
        EXPECT_EQ(*energy.realWeightKcal, c.realWeightKcal);
        EXPECT_EQ(energy.referenceWeightKcal, c.referenceWeightKcal);
    }
}

TEST(ChildEnergy, NoLevelLeavesTheRealWeightRequirementAloneAndZeroesTheReference) {
    for (bool isGirl : {false, true}) {
        const ChildEnergy energy =
            childEnergy(sampleTable()[1], isGirl, ChildActivityLevel::None, 20);
        EXPECT_FALSE(energy.realWeightKcal.has_value());
        EXPECT_EQ(energy.referenceWeightKcal, 0);
    }
}

TEST(ChildEnergy, TheAgeInMonthsPicksTheRow) {
    const std::vector<ChildEnergyRow> table = sampleTable();
    // Born in March, page in September, 2 years: 2 x 12 + 1 + 6.
    EXPECT_EQ(childEnergyRowFor(table, ageInMonths(2, 3, 9)).months, 31u);
    // Born in October, page in March, 3 years: 36 + 1 + (3 + 12 - 10).
    EXPECT_EQ(childEnergyRowFor(table, ageInMonths(3, 10, 3)).months, 42u);
    // No date on the page: its month counts as 0, so 12 - 3 months are added.
    EXPECT_EQ(childEnergyRowFor(table, ageInMonths(1, 3, 0)).months, 24u);
    // No birth date: the page month is the difference.
    EXPECT_EQ(childEnergyRowFor(table, ageInMonths(2, 0, 5)).months, 31u);
}

TEST(ChildEnergyTotal, IsTheRealWeightRequirementPlusTheAdjustment) {
    EXPECT_EQ(childEnergyTotal(1600, 0), 1600);
    EXPECT_EQ(childEnergyTotal(1600, -150), 1450);
    EXPECT_EQ(childEnergyTotal(0, 200), 200);
}

}  // namespace
}  // namespace vitaplena
