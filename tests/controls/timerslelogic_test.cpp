/*
 * Tests TimerSleLogic against a hand-set clock. HandClock serves as the TimerHost: it reports a
 * chosen number of seconds since midnight, hands out timer id 7 (or 0 when told to refuse),
 * records intervals and stopped ids, and keeps the last value shown. The logic adds up the seconds
 * of each run between START and STOP, counting a running timer up to the current time. SLETIMER
 * then shows the total in the unit its STYLE picks. The tests also cover repeated START and STOP
 * calls, RESET, a changed interval, a refused system timer and a run across midnight.
 */
#include <gtest/gtest.h>

#include "controls/timerslelogic.h"

namespace vitaplena {
namespace {

// A clock the test sets by hand, and a timer that starts unless told not to.
class HandClock : public TimerHost {
  public:
    double secondsSinceMidnight() override { return now; }
    int startTicks(int ms) override {
        lastInterval = ms;
        ++starts;
        // A return of 0 stands for a refused timer: the logic then stays stopped and counts
        // nothing.
        return refuseTimer ? 0 : 7;
    }
    void stopTicks(int id) override { stopped.push_back(id); }
    void showValue(const std::variant<double, QString>& value) override { shown = value; }

    double now = 0;
    bool refuseTimer = false;
    int lastInterval = 0;
    int starts = 0;
    std::vector<int> stopped;
    // Starts at −1, so a value still at −1 afterwards shows that SLETIMER displayed nothing.
    std::variant<double, QString> shown = -1.0;
};

// 75 seconds, a pause, then 30.5 seconds of a second run.
void runTwice(TimerSleLogic& timer, HandClock& clock) {
    clock.now = 1000;
    timer.START();
    clock.now = 1075.4;
    timer.STOP();
    clock.now = 2000;
    timer.START();
    clock.now = 2030.5;
}

TEST(TimerSle, CountsTheSecondsOfEveryRunByStyle) {
    const struct {
        int style;
        double value;
    } cases[] = {{1, 105}, {2, 1}, {3, 1.76}};
    for (const auto& c : cases) {
        HandClock clock;
        TimerSleLogic timer(clock);
        timer.STYLE(c.style);
        runTwice(timer, clock);
        timer.SLETIMER();
        EXPECT_DOUBLE_EQ(std::get<double>(clock.shown), c.value) << c.style;
    }
}

TEST(TimerSle, StyleZeroShowsTheTimeOfDay) {
    HandClock clock;
    TimerSleLogic timer(clock);
    timer.STYLE(0);
    // The clock reads 50709.8 s; the fraction is dropped, giving "14:05:09".
    clock.now = 14 * 3600 + 5 * 60 + 9.8;
    timer.SLETIMER();
    EXPECT_EQ(std::get<QString>(clock.shown), QStringLiteral("14:05:09"));
}

TEST(TimerSle, AnUnknownStyleLeavesTheValueAlone) {
    HandClock clock;
    TimerSleLogic timer(clock);
    timer.STYLE(9);
    runTwice(timer, clock);
    timer.SLETIMER();
    // With style 9, SLETIMER shows nothing and the initial −1 stays.
    EXPECT_DOUBLE_EQ(std::get<double>(clock.shown), -1.0);
}

TEST(TimerSle, StartOnARunningTimerAndStopOnAStoppedOneDoNothing) {
    HandClock clock;
    TimerSleLogic timer(clock);
    timer.STOP();
    EXPECT_TRUE(clock.stopped.empty());
    timer.START();
    clock.now = 50;
    timer.START();
    EXPECT_EQ(clock.starts, 1);
    timer.STOP();
    timer.STOP();
    // Only one stop reaches the host, with the id 7 that startTicks gave out; the second START was
    // ignored, so the run counts from 0 to 50.
    EXPECT_EQ(clock.stopped, std::vector<int>{7});
    EXPECT_DOUBLE_EQ(timer.elapsed(), 50);
}

TEST(TimerSle, AStoppedTimerShowsOnlyWhatItsRunsCounted) {
    HandClock clock;
    TimerSleLogic timer(clock);
    runTwice(timer, clock);
    timer.STOP();
    clock.now = 9000;
    timer.SLETIMER();
    // Moving the clock on to 9000 after STOP adds nothing; 105.9 s shows as 105.
    EXPECT_DOUBLE_EQ(std::get<double>(clock.shown), 105);
}

TEST(TimerSle, ResetOnARunningTimerStopsItAndShowsZero) {
    HandClock clock;
    TimerSleLogic timer(clock);
    runTwice(timer, clock);
    timer.RESET();
    EXPECT_FALSE(timer.running());
    EXPECT_DOUBLE_EQ(std::get<double>(clock.shown), 0);
    EXPECT_DOUBLE_EQ(timer.elapsed(), 0);
}

TEST(TimerSle, ANewIntervalAppliesFromTheNextStart) {
    HandClock clock;
    TimerSleLogic timer(clock);
    timer.START();
    // Before any INTERVAL call, ticks run every 500 ms; a new interval reaches the host only at
    // the next START.
    EXPECT_EQ(clock.lastInterval, 500);
    timer.INTERVAL(1000);
    timer.STOP();
    timer.START();
    EXPECT_EQ(clock.lastInterval, 1000);
}

TEST(TimerSle, WithoutASystemTimerNothingCounts) {
    HandClock clock;
    clock.refuseTimer = true;
    TimerSleLogic timer(clock);
    timer.START();
    EXPECT_FALSE(timer.running());
    clock.now = 60;
    timer.STOP();
    // With no timer id to stop, STOP makes no host call, and the 60 s that passed are not counted.
    EXPECT_TRUE(clock.stopped.empty());
    EXPECT_DOUBLE_EQ(timer.elapsed(), 0);
}

TEST(TimerSle, ARunAcrossMidnightCountsOn) {
    HandClock clock;
    TimerSleLogic timer(clock);
    clock.now = 86400 - 30;
    timer.START();
    clock.now = 45;
    timer.STOP();
    // Started at 86370 and stopped at 45: the clock wrapped, so the run counts 30 + 45 = 75 s
    // instead of a negative span.
    EXPECT_DOUBLE_EQ(timer.elapsed(), 75);
}

}  // namespace
}  // namespace vitaplena
