#include "record/last_period.h"

#include <gtest/gtest.h>

#include "tests/support/dates.h"

// The weeks of pregnancy from the last menstrual period, their text, and
// what the user is told about a FUM typed wrong.
namespace vitaplena {
namespace {

using testing::ymd;

const xbase::Date kToday = ymd(2024, 6, 15);

TEST(PregnancyWeeks, AreTheWeeksSinceTheFumRoundedLessTwo) {
    const struct {
        int daysAgo;
        int weeks;
    } cases[] = {
        {70, 8},  {73, 8},  {74, 9},    {0, -2}, {3, -2},    {4, -1},
        {-4, -3}, {-3, -2}, {800, 112}, {14, 0}, {-70, -12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.daysAgo);
        EXPECT_EQ(pregnancyWeeks(kToday.addDays(-c.daysAgo), kToday), c.weeks);
    }
}

TEST(PregnancyWeeks, TextRightAlignsTheWeeksInTwoCharacters) {
    const struct {
        int weeks;
        const char* text;
    } cases[] = {
        {8, " 8 Semanas"},  {0, " 0 Semanas"},    {12, "12 Semanas"},
        {-2, "-2 Semanas"}, {-12, "-12 Semanas"}, {104, "104 Semanas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weeks);
        EXPECT_EQ(weeksText(c.weeks), QString::fromLatin1(c.text));
    }
}

TEST(LastPeriodMessage, SaysWhyATypedFumIsWrong) {
    const struct {
        const char* typed;
        const char* says;  // a part of the message; nullptr: no message
    } cases[] = {
        {"  /  /    ", nullptr},
        {"", nullptr},
        {"06/04/2024", nullptr},
        {"15/06/2024", nullptr},
        {"16/06/2024", "posterior a la fecha de hoy"},
        {"16/06/2024", "Se conserva tal como está escrita y se guardará así al guardar."},
        {"31/02/2024", "ese día o ese mes no existe"},
        {"01/13/2024", "ese día o ese mes no existe"},
        {"01/04/    ", "no es una fecha completa"},
        {"01/04/0000", "es anterior a 1900"},
        {"00/00/0000", "es anterior a 1900"},
        {"01/04/1899", "es anterior a 1900"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> message =
            lastPeriodMessage(QString::fromLatin1(c.typed), kToday);
        if (c.says == nullptr) {
            EXPECT_FALSE(message.has_value());
            continue;
        }
        ASSERT_TRUE(message.has_value());
        EXPECT_TRUE(message->contains(QString::fromUtf8(c.says))) << message->toStdString();
    }
}

}  // namespace
}  // namespace vitaplena
