#pragma once

#include <QString>
#include <stdexcept>

namespace vitaplena::ui {

// A window's layout does not fit the program: a name or id used twice, a
// button whose method nobody has, a control looked up under a name the window
// lacks. A fault of the program, not of the user's data: it names the window
// and the control so the developer finds it at once.
class LayoutError : public std::runtime_error {
  public:
    LayoutError(const QString& window, const QString& control, const QString& problem)
        : std::runtime_error(QStringLiteral("Ventana «%1», control «%2»: %3")
                                 .arg(window, control, problem)
                                 .toStdString()),
          window_(window),
          control_(control) {}

    const QString& window() const { return window_; }
    const QString& control() const { return control_; }

  private:
    QString window_;
    QString control_;
};

}  // namespace vitaplena::ui
