#pragma once

#include <QApplication>

namespace vitaplena::ui {

class ErrorHandler;

// The application object. An exception that escapes an event handler (a menu
// command, a button, an edit) goes to the default error handler instead of
// unwinding through the event loop; a retry delivers the event again. A
// window a modal one opened over is made active again when it closes.
class GuardedApplication : public QApplication {
    Q_OBJECT
  public:
    GuardedApplication(int& argc, char** argv);

    // The handler for errors of event handlers; none lets them pass on.
    void setErrorHandler(ErrorHandler* handler) { handler_ = handler; }

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    ErrorHandler* handler_ = nullptr;
};

}  // namespace vitaplena::ui
