#include <gtest/gtest.h>

#include "controls/calendarlogic.h"
#include "controls/editevent.h"
#include "tests/support/case_names.h"

namespace vitaplena {
namespace {

using Change = CalendarLogic::Change;

xbase::Date ymd(int y, int m, int d) {
    return *xbase::Date::fromYmd(y, m, d);
}

CalendarLogic calendarOn(xbase::Date d, int firstDay = 2) {
    CalendarLogic c(170, 120, d);
    c.NFIRSTDAY = firstDay;
    return c;
}

struct MoveCase {
    const char* behaviour;
    xbase::Date from;
    int key;
    xbase::Date to;
    Change change;
};

class CalendarKeys : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CalendarKeys, MoveTheCurrentDate) {
    const MoveCase& c = GetParam();
    CalendarLogic cal = calendarOn(c.from);
    EXPECT_EQ(cal.KEYDOWN(c.key), c.change) << c.behaviour;
    EXPECT_EQ(cal.CURRENTDATE(), c.to) << c.behaviour;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalendarKeys,
    ::testing::Values(
        MoveCase{"31 Jan + month in a common year", ymd(2013, 1, 31), vk::PageDown,
                 ymd(2013, 2, 28), Change::OutsideMonth},
        MoveCase{"31 Jan + month in a leap year", ymd(2012, 1, 31), vk::PageDown, ymd(2012, 2, 29),
                 Change::OutsideMonth},
        MoveCase{"31 Mar - month", ymd(2013, 3, 31), vk::PageUp, ymd(2013, 2, 28),
                 Change::OutsideMonth},
        MoveCase{"December + month", ymd(2012, 12, 15), vk::PageDown, ymd(2013, 1, 15),
                 Change::OutsideMonth},
        MoveCase{"January - month", ymd(2013, 1, 15), vk::PageUp, ymd(2012, 12, 15),
                 Change::OutsideMonth},
        MoveCase{"right on the last day", ymd(2013, 4, 30), vk::Right, ymd(2013, 5, 1),
                 Change::OutsideMonth},
        MoveCase{"right inside the month", ymd(2013, 4, 10), vk::Right, ymd(2013, 4, 11),
                 Change::WithinMonth},
        MoveCase{"left on the first day", ymd(2013, 3, 1), vk::Left, ymd(2013, 2, 28),
                 Change::OutsideMonth},
        MoveCase{"down a week", ymd(2012, 2, 25), vk::Down, ymd(2012, 3, 3), Change::OutsideMonth},
        MoveCase{"up a week", ymd(2012, 2, 25), vk::Up, ymd(2012, 2, 18), Change::WithinMonth},
        MoveCase{"home", ymd(2012, 2, 25), vk::Home, ymd(2012, 2, 1), Change::WithinMonth},
        MoveCase{"end in a leap February", ymd(2012, 2, 5), vk::End, ymd(2012, 2, 29),
                 Change::WithinMonth},
        MoveCase{"end in 1900", ymd(1900, 2, 5), vk::End, ymd(1900, 2, 28), Change::WithinMonth},
        MoveCase{"other keys", ymd(2012, 2, 5), 65, ymd(2012, 2, 5), Change::None}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.behaviour); });

TEST(CalendarLogic, YearsKeepTheDayExceptTheTwentyNinthOfFebruary) {
    CalendarLogic cal = calendarOn(ymd(2012, 2, 29));
    EXPECT_EQ(cal.MOVEYEARS(1), Change::OutsideMonth);
    EXPECT_EQ(cal.CURRENTDATE(), ymd(2013, 2, 28));
    cal.setCurrentDate(ymd(2012, 2, 29));
    cal.MOVEYEARS(4);
    EXPECT_EQ(cal.CURRENTDATE(), ymd(2016, 2, 29));
    cal.MOVEYEARS(-16);
    EXPECT_EQ(cal.CURRENTDATE(), ymd(2000, 2, 29));
}

TEST(CalendarLogic, MonthMenuKeepsTheDayOrTakesTheLastOne) {
    CalendarLogic cal = calendarOn(ymd(2013, 1, 31));
    cal.chooseMonth(3);
    EXPECT_EQ(cal.CURRENTDATE(), ymd(2013, 3, 31));
    cal.setCurrentDate(ymd(2012, 1, 30));
    cal.chooseMonth(2);
    EXPECT_EQ(cal.CURRENTDATE(), ymd(2012, 2, 29));
}

TEST(CalendarLogic, GridGeometryOfA170By120Control) {
    const CalendarLogic cal = calendarOn(ymd(2013, 1, 1));
    EXPECT_EQ(cal.NGRIDWIDTH, 168);
    EXPECT_EQ(cal.cellWidth(), 24);
    EXPECT_EQ(cal.NGRIDHEIGHT, 90);
    EXPECT_EQ(cal.rowHeight(), 12);
    EXPECT_EQ(cal.NGRIDBOTTOM, 115);
    EXPECT_EQ(cal.cellRect(1, 3), QRect(48, 37, 24, 12));
}

TEST(CalendarLogic, ColumnsFollowTheFirstDayOfTheWeek) {
    // 1 September 2013 was a Sunday.
    CalendarLogic monday = calendarOn(ymd(2013, 9, 1), 2);
    EXPECT_EQ(monday.CASTDATE2COLUMN(ymd(2013, 9, 1)), 7);
    EXPECT_EQ(monday.weekdayOfColumn(0).dayOfWeek(), 2);
    EXPECT_TRUE(monday.isWeekendColumn(5));
    EXPECT_TRUE(monday.isWeekendColumn(6));
    EXPECT_FALSE(monday.isWeekendColumn(0));
    CalendarLogic sunday = calendarOn(ymd(2013, 9, 1), 1);
    EXPECT_EQ(sunday.CASTDATE2COLUMN(ymd(2013, 9, 1)), 1);
    EXPECT_TRUE(sunday.isWeekendColumn(0));
    EXPECT_TRUE(sunday.isWeekendColumn(6));
}

TEST(CalendarLogic, RowsOfTheMonth) {
    // March 2014 begins on a Saturday: with Monday first it fills six rows.
    CalendarLogic cal = calendarOn(ymd(2014, 3, 31), 2);
    EXPECT_EQ(cal.CURRENTROWNUMBER(), 6);
    EXPECT_EQ(cal.CASTROWCOL2DATE(1, 6), ymd(2014, 3, 1));
    EXPECT_EQ(cal.CASTROWCOL2DATE(1, 1), ymd(2014, 2, 24));
    // February 2010 begins on a Monday and fills four.
    cal.setCurrentDate(ymd(2010, 2, 28));
    EXPECT_EQ(cal.CURRENTROWNUMBER(), 4);
}

TEST(CalendarLogic, ClicksInTheTitleBandMoveOrOpenEditors) {
    CalendarLogic cal = calendarOn(ymd(2013, 5, 15));
    cal.MONTHRECT = QRect(50, 5, 30, 18);
    cal.YEARRECT = QRect(81, 5, 25, 18);
    EXPECT_EQ(cal.MOUSEBUTTONUP({5, 10}), CalendarLogic::Click::Moved);
    EXPECT_EQ(cal.CURRENTDATE(), ymd(2013, 4, 15));
    EXPECT_EQ(cal.MOUSEBUTTONUP({160, 10}), CalendarLogic::Click::Moved);
    EXPECT_EQ(cal.CURRENTDATE(), ymd(2013, 5, 15));
    EXPECT_EQ(cal.MOUSEBUTTONUP({60, 10}), CalendarLogic::Click::EditMonth);
    EXPECT_EQ(cal.MOUSEBUTTONUP({90, 10}), CalendarLogic::Click::EditYear);
    EXPECT_EQ(cal.MOUSEBUTTONUP({40, 10}), CalendarLogic::Click::Nothing);
}

TEST(CalendarLogic, ClicksInTheGridPickDaysOfTheMonthOnly) {
    // May 2013 begins on a Wednesday: column 3 with Monday first.
    CalendarLogic cal = calendarOn(ymd(2013, 5, 15));
    EXPECT_EQ(cal.MOUSEBUTTONUP({2 * 24 + 5, 25 + 12 + 3}), CalendarLogic::Click::Moved);
    EXPECT_EQ(cal.CURRENTDATE(), ymd(2013, 5, 1));
    EXPECT_EQ(cal.MOUSEBUTTONUP({5, 25 + 12 + 3}), CalendarLogic::Click::Nothing);  // 29 April
    EXPECT_EQ(cal.MOUSEBUTTONUP({5, 25 + 3}), CalendarLogic::Click::Nothing);       // weekday row
    EXPECT_EQ(cal.MOUSEBUTTONUP({169, 50}), CalendarLogic::Click::Nothing);         // right strip
    EXPECT_EQ(cal.CURRENTDATE(), ymd(2013, 5, 1));
}

TEST(CalendarLogic, DoubleClickChoosesOnlyADayOfTheMonth) {
    CalendarLogic cal = calendarOn(ymd(2013, 5, 15));
    const QPoint first{2 * 24 + 5, 25 + 12 + 3};
    cal.MOUSEBUTTONUP(first);
    EXPECT_EQ(cal.MOUSEBUTTONDOUBLECLICK(first), ymd(2013, 5, 1));
    EXPECT_EQ(cal.MOUSEBUTTONDOUBLECLICK({5, 25 + 3}), std::nullopt);
    EXPECT_EQ(cal.MOUSEBUTTONDOUBLECLICK({5, 25 + 12 + 3}), std::nullopt);
}

TEST(CalendarLogic, YearEditAcceptsOnly1752To2999) {
    CalendarLogic cal = calendarOn(ymd(2012, 6, 10));
    EXPECT_EQ(cal.applyYear(QStringLiteral("2015")), Change::OutsideMonth);
    EXPECT_EQ(cal.CURRENTDATE(), ymd(2015, 6, 10));
    for (const char* refused : {"1751", "3000", "abc", "", "20x5", "-2015"}) {
        EXPECT_EQ(cal.applyYear(QString::fromLatin1(refused)), Change::None) << refused;
        EXPECT_EQ(cal.CURRENTDATE(), ymd(2015, 6, 10)) << refused;
    }
    EXPECT_EQ(CalendarLogic::acceptYear(QStringLiteral("1752")), 1752);
    EXPECT_EQ(CalendarLogic::acceptYear(QStringLiteral(" 2999 ")), 2999);
}

}  // namespace
}  // namespace vitaplena
