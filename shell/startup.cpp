#include "shell/startup.h"

#include <QDir>
#include <QPointer>

#include "platform/ui/error_handler.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/program_locale.h"
#include "platform/ui/qt_translations.h"
#include "shell/splashscreen.h"
#include "shell/standardshellwindow.h"

namespace vitaplena {
namespace {

// Runs one start-up step; its errors go to the default handler, where a retry
// runs the step again, an ignore goes on and an abort ends the program.
void runStep(ui::ErrorHandler& handler, const std::function<void()>& work) {
    for (;;) {
        try {
            work();
            return;
        } catch (const std::exception& error) {
            if (handler.handle(ui::reportOf(error)) != ui::ErrorChoice::Retry) return;
        }
    }
}

// Qt's own dialogs and buttons speak Spanish from the first window on; without
// the catalogues the program still runs, with those texts in English.
void installQtSpanish() {
    const QStringList missing = ui::installSpanishQtCatalogues();
    if (!missing.isEmpty())
        qWarning("Faltan los catálogos de Qt en español (%s): instale el paquete %s.",
                 qPrintable(missing.join(QStringLiteral(", "))),
                 qPrintable(ui::kQtTranslationsPackage));
}

}  // namespace

int START(int& argc, char** argv, AppContext& context, const StartupSteps& steps) {
    ui::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vitaplena XR"));
    ui::useProgramLocale();
    installQtSpanish();
    // Tables stay in the folder the program started in, wherever the process
    // goes later.
    context.dataFolder = QDir::currentPath().toStdString();
    ui::ErrorHandler errors(QString::fromStdString(context.dataFolder), steps.closeAllTables);
    application.setErrorHandler(&errors);

    // The splash destroys itself on its own timer, which also runs while a
    // step's box waits for an answer: by the time the shell shows it may be gone.
    QPointer<SPLASHSCREEN> splash = new SPLASHSCREEN(steps.splashLifetime);
    splash->SHOW();
    const StepGuard guard = [&errors](const std::function<void()>& work) { runStep(errors, work); };

    bool firstRun = false;
    if (steps.prepareTables) runStep(errors, [&] { firstRun = steps.prepareTables(guard); });

    STANDARDSHELLWINDOW shell(context);
    QObject::connect(&shell, &STANDARDSHELLWINDOW::exited, &application, &QApplication::quit);
    if (steps.registerCommands) runStep(errors, [&] { steps.registerCommands(shell); });
    if (steps.openSharedTables) runStep(errors, [&] { steps.openSharedTables(shell, guard); });
    shell.showOnScreen();
    if (splash) splash->raise();

    if (firstRun && steps.firstRun) runStep(errors, [&] { steps.firstRun(shell); });
    return QApplication::exec();
}

}  // namespace vitaplena
