#include "assessment/activity_level.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

TEST(ActivityFactor, WeighsEachLevelsHoursOverTheDay) {
    struct Case {
        ActivityHours hours;
        double total;
        double factor;
    };
    const Case cases[] = {
        {{24, 0, 0, 0, 0}, 24, 1.0}, {{8, 8, 8, 0, 0}, 24, 40.0 / 24}, {{21, 0, 0, 3, 0}, 24, 1.5},
        {{0, 0, 0, 0, 24}, 24, 7.0}, {{8, 7, 8, 0, 0}, 23, 38.5 / 24}, {{0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rest " << c.hours.rest << ", very light " << c.hours.veryLight
                     << ", light " << c.hours.light << ", moderate " << c.hours.moderate
                     << ", intense " << c.hours.intense);
        EXPECT_DOUBLE_EQ(totalHours(c.hours), c.total);
        EXPECT_DOUBLE_EQ(activityFactor(c.hours), c.factor);
    }
}

TEST(ActivityLevel, AFactorOnALimitFallsIntoTheNextRow) {
    struct Case {
        double factor;
        bool isWoman;
        const char* diagnosis;
        double coefficient;
    };
    const Case cases[] = {
        {1.0, false, "Sedentaria", 0.1},  {1.29, true, "Sedentaria", 0.1},
        {1.3, false, "Muy Ligera", 0.15}, {1.3, true, "Muy Ligera", 0.15},
        {1.5, false, "Muy Ligera", 0.15}, {1.5, true, "Ligera", 0.2},
        {1.6, false, "Ligera", 0.2},      {1.6, true, "Moderada", 0.25},
        {1.7, false, "Moderada", 0.25},   {1.7, true, "Moderada", 0.25},
        {1.9, false, "Moderada", 0.25},   {1.9, true, "Intensa", 0.3},
        {2.1, false, "Intensa", 0.3},     {2.1, true, "Intensa", 0.3},
        {2.19, false, "Intensa", 0.3},    {2.2, false, "Excepcional", 0.4},
        {2.2, true, "Excepcional", 0.4},  {7.0, true, "Excepcional", 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "factor " << c.factor << (c.isWoman ? ", woman" : ", man"));
        const ActivityLevel level = levelForFactor(c.factor, c.isWoman);
        EXPECT_EQ(level.diagnosis, QString::fromUtf8(c.diagnosis));
        EXPECT_DOUBLE_EQ(level.coefficient, c.coefficient);
    }
}

TEST(ActivityLevel, ADiaryOf24HoursIsLevelledByItsFactorAndSex) {
    struct Case {
        const char* label;
        ActivityHours hours;
        bool isWoman;
        const char* diagnosis;
        double coefficient;
    };
    const Case cases[] = {
        {"all day at rest", {24, 0, 0, 0, 0}, false, "Sedentaria", 0.1},
        // 40 / 24 lies between 1.6 and 1.7, where the limits differ by sex.
        {"8 rest 8 very light 8 light, woman", {8, 8, 8, 0, 0}, true, "Moderada", 0.25},
        {"8 rest 8 very light 8 light, man or no sex", {8, 8, 8, 0, 0}, false, "Ligera", 0.2},
        // 36 / 24 is 1.5 exactly, the women's strict limit.
        {"21 rest 3 moderate, woman", {21, 0, 0, 3, 0}, true, "Ligera", 0.2},
        {"21 rest 3 moderate, man or no sex", {21, 0, 0, 3, 0}, false, "Muy Ligera", 0.15},
        {"all day intense", {0, 0, 0, 0, 24}, true, "Excepcional", 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ActivityLevel level = activityLevel(c.hours, c.isWoman);
        EXPECT_EQ(level.diagnosis, QString::fromUtf8(c.diagnosis));
        EXPECT_DOUBLE_EQ(level.coefficient, c.coefficient);
    }
}

TEST(ActivityLevel, ADiaryThatDoesNotAddUpTo24HoursHasNoCoefficient) {
    const ActivityHours diaries[] = {{8, 7, 8, 0, 0}, {0, 0, 0, 0, 0}, {25, 0, 0, 0, 0}};
    for (const ActivityHours& hours : diaries) {
        SCOPED_TRACE(testing::Message() << totalHours(hours) << " hours");
        const ActivityLevel level = activityLevel(hours, true);
        EXPECT_EQ(level.diagnosis, QStringLiteral("Debe sumar 24 horas"));
        EXPECT_EQ(level.coefficient, 0);
    }
}

}  // namespace
}  // namespace vitaplena
