#include "assessment/activity_energy.h"

#include <gtest/gtest.h>

#include "assessment/activity_level.h"

namespace vitaplena {
namespace {

TEST(BasalEnergyOnPage, AnEmptyPageTakesTheRecordsValueAndAFilledOneKeepsItsOwn) {
    EXPECT_EQ(basalEnergyOnPage(0, 1500), 1500);
    EXPECT_EQ(basalEnergyOnPage(1400, 1500), 1400);
    EXPECT_EQ(basalEnergyOnPage(0, 0), 0);
}

TEST(ActivityEnergy, IsTheBasalEnergyTimesTheCoefficientRoundedHalfAway) {
    struct Case {
        double basal;
        double coefficient;
        double energy;
    };
    const Case cases[] = {
        {1500, 0.1, 150},   // all day at rest
        {1500, 0, 0},       // a diary that does not add up to 24 hours
        {1234, 0.25, 309},  // 308.5 rounds up
        {1233, 0.15, 185},  // 184.95
        {1621, 0.4, 648},   // 648.4
        {0, 0.3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "basal " << c.basal << ", coefficient " << c.coefficient);
        EXPECT_EQ(activityEnergy(c.basal, c.coefficient), c.energy);
    }
}

TEST(ActivityEnergy, FollowsTheDiarysLevelAndIsZeroWhenTheDiaryIsNot24Hours) {
    struct Case {
        const char* label;
        ActivityHours hours;
        bool isWoman;
        double energy;
    };
    const Case cases[] = {
        {"all day at rest", {24, 0, 0, 0, 0}, false, 150},
        {"8 rest 8 very light 8 light, woman", {8, 8, 8, 0, 0}, true, 375},
        {"8 rest 8 very light 8 light, man", {8, 8, 8, 0, 0}, false, 300},
        {"23 hours", {8, 7, 8, 0, 0}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(activityEnergy(1500, activityLevel(c.hours, c.isWoman).coefficient), c.energy);
    }
}

TEST(PregnancyExtra, LactationGives500Pregnancy300AndAnExtraAlreadyThereStays) {
    struct Case {
        const char* label;
        double current;
        bool pregnant;
        bool lactating;
        double extra;
    };
    const Case cases[] = {
        {"pregnant", 0, true, false, 300},
        {"lactating", 0, false, true, 500},
        {"pregnant and lactating", 0, true, true, 500},
        {"neither", 0, false, false, 0},
        {"earlier extra, no longer pregnant", 300, false, false, 300},
        {"earlier extra, now lactating", 300, false, true, 300},
        {"typed extra while pregnant", 450, true, false, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(pregnancyExtra(c.current, c.pregnant, c.lactating), c.extra);
    }
}

TEST(BmiCorrection, AdultsAreCorrectedByTheirBodyMassIndexWithTheColourOfTheSign) {
    struct Case {
        double bmi;
        bool pregnant;
        double kcal;
        CorrectionColour colour;
    };
    const Case cases[] = {
        {25.0, false, -500, CorrectionColour::Red},  {31.4, true, -500, CorrectionColour::Red},
        {24.99, false, 0, CorrectionColour::Black},  {19.0, false, 0, CorrectionColour::Black},
        {18.9, false, 200, CorrectionColour::Green}, {18.9, true, 0, CorrectionColour::Black},
        {0, false, 200, CorrectionColour::Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.bmi << (c.pregnant ? ", pregnant" : ""));
        const std::optional<BmiCorrection> correction = bmiCorrection(30, c.bmi, c.pregnant);
        ASSERT_TRUE(correction.has_value());
        EXPECT_EQ(correction->kcal, c.kcal);
        EXPECT_EQ(correction->colour, c.colour);
    }
}

TEST(BmiCorrection, StartsAt18YearsAndLeavesTheYoungerAlone) {
    EXPECT_FALSE(bmiCorrection(17, 30, false).has_value());
    EXPECT_FALSE(bmiCorrection(0, 17, false).has_value());
    ASSERT_TRUE(bmiCorrection(18, 30, false).has_value());
    EXPECT_EQ(bmiCorrection(18, 30, false)->kcal, -500);
}

TEST(TotalEnergy, AddsBasalActivityExtraCorrectionAndAdjustment) {
    EXPECT_EQ(totalEnergy({1500, 150, 300, 0, 0}), 1950);
    EXPECT_EQ(totalEnergy({1500, 375, 0, -500, -100}), 1275);
    EXPECT_EQ(totalEnergy({0, 0, 0, -500, 0}), -500);
    EXPECT_EQ(totalEnergy({}), 0);
}

TEST(TotalEnergy, OnlyATotalAbove0ReplacesTheRecordsTotal) {
    EXPECT_TRUE(totalReplacesRecordTotal(1));
    EXPECT_TRUE(totalReplacesRecordTotal(1950));
    EXPECT_FALSE(totalReplacesRecordTotal(0));
    EXPECT_FALSE(totalReplacesRecordTotal(-500));
}

}  // namespace
}  // namespace vitaplena
