#include "platform/ui/guardedapplication.h"

#include "platform/ui/errorhandler.h"

namespace vitaplena::ui {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    for (;;) {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            if (handler_ == nullptr) throw;
            if (handler_->handle(reportOf(error)) != ErrorChoice::Retry) return false;
        }
    }
}

}  // namespace vitaplena::ui
