/*
 * Binds the widget-free TimerSleLogic to a Qt edit, which serves as its TimerHost: clock, Qt
 * timers and value display. timerEvent routes only the logic's timer to SLETIMER.
 */
#include "controls/timersle.h"

#include <QTime>
#include <QTimerEvent>

namespace vitaplena {

TIMERSLE::TIMERSLE(NumberSettings& settings, QWidget* parent) : RIGHTSLE(settings, parent) {}

void TIMERSLE::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_.timerId())
        SLETIMER();
    else
        RIGHTSLE::timerEvent(event);
}

double TIMERSLE::secondsSinceMidnight() {
    // Local time of day as fractional seconds, e.g. 01:00:00.500 gives 3600.5.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

int TIMERSLE::startTicks(int ms) {
    return startTimer(ms);
}

void TIMERSLE::stopTicks(int id) {
    killTimer(id);
}

void TIMERSLE::showValue(const std::variant<double, QString>& value) {
    if (const double* n = std::get_if<double>(&value))
        setNumber(*n);
    else
        setTextValue(std::get<QString>(value));
}

}  // namespace vitaplena
