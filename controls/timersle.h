#pragma once

#include "controls/rightsle.h"
#include "controls/timerslelogic.h"

namespace vitaplena {

// An edit that shows a running clock or a stopwatch (see TimerSleLogic).
// Its timer dies with the edit.
class TIMERSLE : public RIGHTSLE, private TimerHost {
    Q_OBJECT
  public:
    TIMERSLE(NumberSettings& settings, QWidget* parent = nullptr);

    void START() { timer_.START(); }
    void STOP() { timer_.STOP(); }
    void RESET() { timer_.RESET(); }
    void SLETIMER() { timer_.SLETIMER(); }
    void STYLE(int style) { timer_.STYLE(style); }
    void INTERVAL(int ms) { timer_.INTERVAL(ms); }
    bool running() const { return timer_.running(); }

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    double secondsSinceMidnight() override;
    int startTicks(int ms) override;
    void stopTicks(int id) override;
    void showValue(const std::variant<double, QString>& value) override;

    TimerSleLogic timer_{*this};
};

}  // namespace vitaplena
