/*
 * Drives the TIMERSLE widget through a real clock: START and RESET change whether it runs and
 * reset its text to "0", and style 0 shows a time of day as HH:MM:SS.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "controls/timersle.h"

namespace vitaplena {
namespace {

TEST(TimerSleWidget, StartsATimerThatResetStopsAndZeroes) {
    NumberSettings settings;
    TIMERSLE edit(settings);
    EXPECT_FALSE(edit.running());
    edit.START();
    EXPECT_TRUE(edit.running());
    edit.RESET();
    EXPECT_FALSE(edit.running());
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
}

TEST(TimerSleWidget, TheClockStyleShowsTheTimeOfDay) {
    NumberSettings settings;
    TIMERSLE edit(settings);
    edit.STYLE(0);
    edit.SLETIMER();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(edit.text()).hasMatch())
        << edit.text().toStdString();
}

}  // namespace
}  // namespace vitaplena
