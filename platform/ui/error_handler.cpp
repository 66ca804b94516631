#include "platform/ui/error_handler.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>

namespace vitaplena::ui {

ErrorHandler::ErrorHandler(QString dataFolder, Action closeAllTables)
    : dataFolder_(std::move(dataFolder)),
      closeAllTables_(std::move(closeAllTables)),
      presenter_(showErrorBox),
      terminator_([] { std::exit(EXIT_FAILURE); }) {}

ErrorChoice ErrorHandler::ask(const ErrorReport& report) {
    QApplication::beep();
    logErrorReport(dataFolder_, report);
    return presenter_(report);
}

ErrorChoice ErrorHandler::handle(const ErrorReport& report) {
    const ErrorChoice choice = ask(report);
    if (choice != ErrorChoice::Abort) return choice;
    if (closeAllTables_) closeAllTables_();
    terminator_();
    return choice;
}

QString ErrorHandler::logPath() const {
    return QDir(dataFolder_).filePath(kErrorLogName);
}

ErrorChoice showErrorBox(const ErrorReport& report) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vitaplena XR - Error"),
                    errorBoxText(report));
    QPushButton* retry = nullptr;
    QPushButton* ignore = nullptr;
    if (report.canRetry)
        retry = box.addButton(QStringLiteral("&Reintentar"), QMessageBox::AcceptRole);
    if (report.canIgnore)
        ignore = box.addButton(QStringLiteral("&Ignorar"), QMessageBox::RejectRole);
    QPushButton* abort = box.addButton(QStringLiteral("&Abortar"), QMessageBox::DestructiveRole);
    box.setDefaultButton(retry != nullptr ? retry : abort);
    box.exec();
    if (box.clickedButton() == retry && retry != nullptr) return ErrorChoice::Retry;
    if (box.clickedButton() == ignore && ignore != nullptr) return ErrorChoice::Ignore;
    return ErrorChoice::Abort;
}

bool runGuarded(ErrorHandler& handler, const std::function<void()>& work) {
    for (;;) {
        try {
            work();
            return true;
        } catch (const std::exception& error) {
            const ErrorChoice choice = handler.ask(reportOf(error));
            if (choice == ErrorChoice::Abort) return false;
            if (choice == ErrorChoice::Ignore) return true;
        }
    }
}

}  // namespace vitaplena::ui
