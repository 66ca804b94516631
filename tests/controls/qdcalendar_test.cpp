#include <gtest/gtest.h>

#include <QTest>

#include "controls/dlgqdcalendar.h"
#include "controls/qdcalendar.h"
#include "platform/ui/dialog_units.h"

namespace vitaplena {
namespace {

xbase::Date ymd(int y, int m, int d) {
    return *xbase::Date::fromYmd(y, m, d);
}

TEST(CalendarDialog, OpensOnTheDateAndEnterChoosesTheDayMovedTo) {
    DLGQDCALENDAR dialog(nullptr, ymd(2012, 2, 29), 2);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Calendario"));
    EXPECT_EQ(dialog.calendar()->CURRENTDATE(), ymd(2012, 2, 29));
    QTest::keyClick(dialog.calendar(), Qt::Key_Right);
    QTest::keyClick(dialog.calendar(), Qt::Key_Return);
    EXPECT_EQ(dialog.DSELECTED, ymd(2012, 3, 1));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(CalendarDialog, IsLaidOutInDialogUnitsOfItsFont) {
    DLGQDCALENDAR dialog(nullptr, ymd(2012, 2, 29), 2);
    const ui::DialogBaseUnits units = ui::dialogBaseUnits(dialog.font());
    EXPECT_EQ(dialog.size(), ui::toPixels(QRect(0, 0, 115, 71), units).size());
    EXPECT_EQ(dialog.calendar()->geometry(), ui::toPixels(QRect(1, 0, 112, 71), units));
}

TEST(CalendarDialog, EscapeClosesWithoutADate) {
    DLGQDCALENDAR dialog(nullptr, ymd(2012, 2, 29), 2);
    QTest::keyClick(dialog.calendar(), Qt::Key_PageDown);
    QTest::keyClick(dialog.calendar(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.DSELECTED.empty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(CalendarDialog, AnEmptyDateOpensOnToday) {
    DLGQDCALENDAR dialog(nullptr, xbase::Date(), 1);
    EXPECT_EQ(dialog.calendar()->CURRENTDATE(), xbase::Date::today());
    EXPECT_EQ(dialog.calendar()->FIRSTDAYOFWEEK(), 1);
}

TEST(CalendarWidget, ClickOnTheLeftArrowGoesBackAMonth) {
    DLGQDCALENDAR dialog(nullptr, ymd(2013, 1, 15), 2);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.calendar(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(dialog.calendar()->CURRENTDATE(), ymd(2012, 12, 15));
}

TEST(CalendarWidget, DoubleClickOnADayChoosesIt) {
    DLGQDCALENDAR dialog(nullptr, ymd(2013, 5, 15), 2);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CalendarLogic& logic = dialog.calendar()->logic();
    // 1 May 2013 was a Wednesday: row 1, column 3 with Monday first.
    const QPoint day = logic.cellRect(1, 3).center();
    QTest::mouseClick(dialog.calendar(), Qt::LeftButton, {}, day);
    QTest::mouseDClick(dialog.calendar(), Qt::LeftButton, {}, day);
    EXPECT_EQ(dialog.DSELECTED, ymd(2013, 5, 1));
}

TEST(CalendarWidget, YearEditAppliesAYearInRangeAndRefusesOthers) {
    DLGQDCALENDAR dialog(nullptr, ymd(2012, 6, 10), 2);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QDCALENDAR* calendar = dialog.calendar();
    calendar->EDITYEAR();
    ASSERT_NE(calendar->yearEdit(), nullptr);
    calendar->yearEdit()->selectAll();
    QTest::keyClicks(calendar->yearEdit(), QStringLiteral("1700"));
    QTest::keyClick(calendar->yearEdit(), Qt::Key_Return);
    calendar->HANDLEYEARSLE();
    EXPECT_EQ(calendar->CURRENTDATE(), ymd(2012, 6, 10));
    EXPECT_EQ(calendar->yearEdit(), nullptr);

    calendar->EDITYEAR();
    calendar->yearEdit()->selectAll();
    QTest::keyClicks(calendar->yearEdit(), QStringLiteral("2015"));
    calendar->HANDLEYEARSLE();
    EXPECT_EQ(calendar->CURRENTDATE(), ymd(2015, 6, 10));
}

TEST(CalendarWidget, SpinnerStopsAtTheEndsOfTheRange) {
    DLGQDCALENDAR dialog(nullptr, ymd(2998, 6, 10), 2);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QDCALENDAR* calendar = dialog.calendar();
    calendar->EDITYEAR();
    auto* spinner = calendar->findChild<YearSpinner*>();
    ASSERT_NE(spinner, nullptr);
    spinner->step(1);
    spinner->step(1);
    EXPECT_EQ(calendar->yearEdit()->text(), QStringLiteral("2999"));
    calendar->HANDLEYEARSLE();
    EXPECT_EQ(calendar->CURRENTDATE(), ymd(2999, 6, 10));
}

}  // namespace
}  // namespace vitaplena
