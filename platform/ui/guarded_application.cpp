#include "platform/ui/guarded_application.h"

#include "platform/ui/error_handler.h"
#include "platform/ui/opener_activation.h"

namespace vitaplena::ui {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    new OpenerActiveAgain(this);
}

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
