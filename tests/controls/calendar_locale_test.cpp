#include <gtest/gtest.h>

#include <QLocale>

#include "controls/datesle.h"
#include "controls/dlgqdcalendar.h"
#include "controls/qdcalendar.h"
#include "platform/ui/program_locale.h"

// Runs with the machine's locale set to C (LC_ALL=C.UTF-8, see the build):
// the calendar speaks the program's Spanish (Mexico) all the same.
namespace vitaplena {
namespace {

class CalendarOnACMachine : public ::testing::Test {
  protected:
    // As the program does before its first window.
    static void SetUpTestSuite() { ui::useProgramLocale(); }
};

TEST_F(CalendarOnACMachine, TheMachinesOwnLocaleIsC) {
    EXPECT_EQ(QLocale::system().language(), QLocale::C);
}

TEST_F(CalendarOnACMachine, ShowsSpanishMonthAndDayNamesFromSunday) {
    NumberSettings settings;
    DATESLE edit(settings, nullptr);
    const int firstDay = edit.logic().FIRSTDAYOFTHEWEEK;
    EXPECT_EQ(firstDay, 1);  // Sunday, as in Mexico

    DLGQDCALENDAR dialog(nullptr, *xbase::Date::fromYmd(2030, 1, 15), firstDay);
    EXPECT_EQ(dialog.calendar()->titleText(), QStringLiteral("enero 2030"));
    EXPECT_EQ(dialog.calendar()->dayHeadings(),
              (QStringList{"dom", "lun", "mar", "mié", "jue", "vie", "sáb"}));
    dialog.calendar()->chooseMonth(9);
    EXPECT_EQ(dialog.calendar()->titleText(), QStringLiteral("septiembre 2030"));
}

// The locale names months and days; what is typed keeps the program's own
// number settings, with "." before the decimals.
TEST_F(CalendarOnACMachine, NumberSettingsKeepTheirDecimalPoint) {
    const NumberSettings settings;
    EXPECT_EQ(settings.decimalSep, u'.');
}

}  // namespace
}  // namespace vitaplena
