#pragma once

#include <QString>
#include <variant>

namespace vitaplena {

// What TIMERSLE asks of its window: the clock, the tick timer and the value
// shown. The widget answers with Qt; tests answer with a hand-set clock.
class TimerHost {
  public:
    virtual ~TimerHost() = default;
    // The time of day in seconds since midnight, with their fraction.
    virtual double secondsSinceMidnight() = 0;
    // Starts ticks every ms milliseconds; the timer's id, 0 when none started.
    virtual int startTicks(int ms) = 0;
    virtual void stopTicks(int id) = 0;
    // The edit's new VALUE: a number, or a text for the clock style.
    virtual void showValue(const std::variant<double, QString>& value) = 0;
};

// TIMERSLE without a widget: a running clock or a stopwatch that counts the
// seconds of all its runs. Whole seconds are truncated. A run shorter than a
// day that crosses midnight goes on counting into the next day.
class TimerSleLogic {
  public:
    explicit TimerSleLogic(TimerHost& host) : host_(host) {}

    // Starts a run unless one is running.
    void START();
    // Ends the running run and keeps its whole seconds.
    void STOP();
    // Stops and forgets every run; the value becomes 0.
    void RESET();
    // Shows the clock or the elapsed time, by the display style.
    void SLETIMER();
    // 0 time of day "hh:mm:ss", 1 whole seconds, 2 whole minutes, 3 minutes
    // to two decimals; any other style leaves the value alone.
    void STYLE(int style) { style_ = style; }
    // Milliseconds between ticks, from the next START.
    void INTERVAL(int ms) { interval_ = ms; }

    bool running() const { return timerId_ != 0; }
    int timerId() const { return timerId_; }
    // Seconds of all runs, the running one with its fraction.
    double elapsed();

  private:
    double secondsOfRun();

    TimerHost& host_;
    int timerId_ = 0;
    int earlierSeconds_ = 0;
    double runStart_ = 0;
    int style_ = 1;
    int interval_ = 500;
};

// The time of day as "hh:mm:ss", from seconds since midnight.
QString clockText(double secondsSinceMidnight);

}  // namespace vitaplena
