#pragma once

#include <QWidget>
#include <chrono>

namespace vitaplena {

// The window that carries the program's picture and name while it starts. It
// stays on top and destroys itself a fixed time after it was shown.
class SPLASHSCREEN : public QWidget {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kLifetime{3000};

    explicit SPLASHSCREEN(std::chrono::milliseconds lifetime = kLifetime);

    // Shows the splash centred on the screen and on top, starts its timer and
    // lets it paint before start-up goes on.
    void SHOW();

  public slots:
    // Closes and destroys the splash; its timer calls it.
    void TIMER();

  private:
    std::chrono::milliseconds lifetime_;
};

}  // namespace vitaplena
