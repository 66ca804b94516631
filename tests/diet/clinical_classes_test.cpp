#include "diet/clinical_classes.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

struct ClassCase {
    double value;
    const char* text;
};

TEST(ClinicalClasses, BodyMassIndexEveryBoundaryFallsInTheLowerClass) {
    const ClassCase cases[] = {
        {16.99, "Desnutrición"}, {17, "Bajo Peso"},     {19.9, "Bajo Peso"},
        {19.91, "Normal"},       {24.9, "Normal"},      {24.91, "Sobrepeso"},
        {27, "Sobrepeso"},       {27.01, "Obesidad I"}, {29.9, "Obesidad I"},
        {29.91, "Obesidad II"},  {39.9, "Obesidad II"}, {40, "Obesidad III"},
        {0.1, "Desnutrición"},
    };
    for (const ClassCase& c : cases)
        EXPECT_EQ(bmiClass(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(ClinicalClasses, AnUnknownMeasureGetsNoClass) {
    for (const double unknown : {0.0, -1.0}) {
        EXPECT_TRUE(bmiClass(unknown).isEmpty()) << unknown;
        for (const bool woman : {true, false}) {
            EXPECT_TRUE(waistHipClass(unknown, woman).isEmpty()) << unknown << woman;
            EXPECT_TRUE(waistClass(unknown, woman).isEmpty()) << unknown << woman;
        }
        EXPECT_TRUE(bodyFatClass(unknown, {20, 30}).isEmpty()) << unknown;
    }
    for (const double fat : {0.0, 5.0, 50.0})
        EXPECT_TRUE(bodyFatClass(fat, {0, 0}).isEmpty()) << fat;
}

struct SexCase {
    bool woman;
    double value;
    const char* text;
};

TEST(ClinicalClasses, WaistHipRiskAboveTheSexLimitAndOnlyAThinManUndernourished) {
    const SexCase cases[] = {
        {true, 0.83, "Normal"},        {true, 0.831, "RIESGO"},  {true, 0.3, "Normal"},
        {false, 0.94, "Normal"},       {false, 0.941, "RIESGO"}, {false, 0.5, "Normal"},
        {false, 0.49, "Desnutrición"},
    };
    for (const SexCase& c : cases)
        EXPECT_EQ(waistHipClass(c.value, c.woman), QString::fromUtf8(c.text)) << c.woman << c.value;
}

TEST(ClinicalClasses, WaistRiskAboveEachSexLimit) {
    const SexCase cases[] = {
        {true, 80, "Normal"},        {true, 80.1, "Riesgo Bajo"},   {true, 88, "Riesgo Bajo"},
        {true, 88.1, "Riesgo Alto"}, {false, 94, "Normal"},         {false, 94.1, "Riesgo Bajo"},
        {false, 102, "Riesgo Bajo"}, {false, 102.1, "Riesgo Alto"},
    };
    for (const SexCase& c : cases)
        EXPECT_EQ(waistClass(c.value, c.woman), QString::fromUtf8(c.text)) << c.woman << c.value;
}

TEST(ClinicalClasses, BodyFatAgainstTheIdealRangeItsLimitsNormal) {
    const ClassCase cases[] = {
        {19.9, "Bajo"},
        {20, "Normal"},
        {30, "Normal"},
        {30.1, "Alto"},
    };
    for (const ClassCase& c : cases)
        EXPECT_EQ(bodyFatClass(c.value, {20, 30}), QString::fromUtf8(c.text)) << c.value;
}

xbase::Date day(int offset) {
    return xbase::Date::fromYmd(2026, 3, 2)->addDays(offset);
}

TEST(HealthyWeight, TheIndexRangeOfTwentyToTwentyFourPointNineForTheHeight) {
    const HealthyWeight weight = healthyWeight(160, false, day(0), day(70));
    EXPECT_DOUBLE_EQ(weight.PESO1, 51.2);
    EXPECT_DOUBLE_EQ(weight.PESO2, 63.744);
    EXPECT_EQ(weight.SEMEMBARZO, 0);
    EXPECT_EQ(healthyWeight(0, false, {}, day(0)), (HealthyWeight{0, 0, 0}));
}

struct WeekCase {
    int daysSincePeriod;  // weeks = days / 7 rounded, minus 2
    int weeks;            // stored
    double gain;          // kg added to both bounds
};

TEST(HealthyWeight, PregnancyAddsItsGainOnlyForWeeksZeroToFortyTwo) {
    const WeekCase cases[] = {
        {7, 0, 0},        // week -1: a period typed wrong
        {14, 0, 0},       // week 0
        {84, 10, 2.6},    // 10 x 0.256 = 2.56
        {308, 42, 10.8},  // 42 x 0.256 = 10.752
        {315, 0, 0},      // week 43: a period typed wrong
    };
    for (const WeekCase& c : cases) {
        const HealthyWeight weight = healthyWeight(160, true, day(0), day(c.daysSincePeriod));
        EXPECT_EQ(weight.SEMEMBARZO, c.weeks) << c.daysSincePeriod;
        EXPECT_NEAR(weight.PESO1, 51.2 + c.gain, 1e-9) << c.daysSincePeriod;
        EXPECT_NEAR(weight.PESO2, 63.744 + c.gain, 1e-9) << c.daysSincePeriod;
    }
}

TEST(HealthyWeight, NoPeriodOrNoPregnancyAddsNothing) {
    const HealthyWeight plain{51.2, 63.744, 0};
    EXPECT_EQ(healthyWeight(160, true, {}, day(84)), plain);
    EXPECT_EQ(healthyWeight(160, false, day(0), day(84)), plain);
}

}  // namespace
}  // namespace vitaplena
