#include "platform/ui/messagebox.h"
#include "shell/maintenancecommands.h"
#include "shell/standardshellwindow.h"
#include "shell/startup.h"
#include "shell/startuptables.h"

// The folder the program starts in is its data folder; it reads no command line.
int main(int argc, char* argv[]) {
    vitaplena::AppContext context;
    vitaplena::StartupSteps steps;
    steps.prepareTables = [&context] {
        const vitaplena::PreparedTables prepared = vitaplena::prepareTables(context);
        if (!prepared.problems.isEmpty())
            vitaplena::ui::messageBox(nullptr, prepared.problems.join(QStringLiteral("\n\n")),
                                      vitaplena::ui::kProgramCaption, QMessageBox::Warning);
        return prepared.firstRun;
    };
    steps.registerCommands = [](vitaplena::STANDARDSHELLWINDOW& shell) {
        vitaplena::registerMaintenanceCommands(shell);
    };
    steps.openSharedTables = [&context](vitaplena::STANDARDSHELLWINDOW&) {
        vitaplena::openSharedTables(context);
    };
    // steps.firstRun: the general-data window (DATOSGRALES) opens here on a first run.
    steps.closeAllTables = [&context] { vitaplena::closeAllTables(context); };
    return vitaplena::START(argc, argv, context, steps);
}
