#include "controls/timerslelogic.h"

#include <cmath>

namespace vitaplena {

namespace {

constexpr double kSecondsPerDay = 24 * 60 * 60;

}  // namespace

void TimerSleLogic::START() {
    if (timerId_ != 0) return;
    timerId_ = host_.startTicks(interval_);
    runStart_ = host_.secondsSinceMidnight();
}

void TimerSleLogic::STOP() {
    if (timerId_ == 0) return;
    host_.stopTicks(timerId_);
    timerId_ = 0;
    earlierSeconds_ += int(secondsOfRun());
}

void TimerSleLogic::RESET() {
    STOP();
    runStart_ = 0;
    earlierSeconds_ = 0;
    host_.showValue(0.0);
}

double TimerSleLogic::secondsOfRun() {
    double now = host_.secondsSinceMidnight();
    if (now < runStart_) now += kSecondsPerDay;
    return now - runStart_;
}

double TimerSleLogic::elapsed() {
    // A stopped stopwatch shows what its runs counted, not the time since
    // the last run began.
    return earlierSeconds_ + (running() ? secondsOfRun() : 0.0);
}

void TimerSleLogic::SLETIMER() {
    switch (style_) {
        case 0:
            host_.showValue(clockText(host_.secondsSinceMidnight()));
            break;
        case 1:
            host_.showValue(std::trunc(elapsed()));
            break;
        case 2:
            host_.showValue(std::trunc(std::trunc(elapsed()) / 60));
            break;
        case 3:
            host_.showValue(std::round(elapsed() / 60 * 100) / 100);
            break;
        default:
            break;
    }
}

QString clockText(double secondsSinceMidnight) {
    const int s = int(secondsSinceMidnight) % int(kSecondsPerDay);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QChar(u'0'))
        .arg(s / 60 % 60, 2, 10, QChar(u'0'))
        .arg(s % 60, 2, 10, QChar(u'0'));
}

}  // namespace vitaplena
