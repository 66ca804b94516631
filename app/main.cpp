/*
 * Builds the program's start-up steps as lambdas over one AppContext and hands them, with argc and
 * argv, to the shell's START, whose result is the exit code. Every lambda captures the context by
 * reference, so the context must outlive START; main keeps it on its stack for the whole call. The
 * table step prepares the tables, adds the report of finished cut saves to the repairs, shows
 * repairs and problems, and returns the first-run flag. The command step registers the
 * maintenance, settings, record, recommendation, food and dormant windows on the shell's command
 * set. Further steps open the shared tables, show the first-run settings and close all tables.
 */
#include "assessment/windows/assessment_page_makers.h"
#include "diet/centrawindow.h"
#include "diet/cut_saves.h"
#include "diet/windows/diet_page_makers.h"
#include "diet/windows/recomendaciones.h"
#include "dormant/dormant_commands.h"
#include "foods/windows/food_commands.h"
#include "platform/ui/message_box.h"
#include "record/windows/expediente.h"
#include "shell/pictures.h"
#include "shell/standardshellwindow.h"
#include "shell/startup.h"
#include "shell/startup_tables.h"
#include "store/windows/datosgrales.h"
#include "store/windows/maintenance_commands.h"

namespace {

// The table steps of start-up, each handed to the shell's start-up sequence.
vitaplena::StartupSteps programSteps(vitaplena::AppContext& context) {
    using namespace vitaplena;
    StartupSteps steps;
    steps.prepareTables = [&context](const StepGuard& guard) {
        PreparedTables prepared = prepareTables(context, guard);
        // Once the tables are repaired and upgraded, the saves a cut left
        // unfinished are told with the repairs.
        guard([&] {
            // finishCutSaves gives an empty text when it has nothing to report; the repairs then
            // stay as they were.
            const QString cut = finishCutSaves(context);
            if (cut.isEmpty()) return;
            // A blank line separates the two reports: repairs "A" and cut report "B" give
            // "A\n\nB". With no repairs, the cut report stands alone.
            if (!prepared.repairs.isEmpty()) prepared.repairs += QStringLiteral("\n\n");
            prepared.repairs += cut;
        });
        // Repairs are shown as information and problems as a warning, each in its own box with no
        // parent window. Several problems are joined by blank lines.
        if (!prepared.repairs.isEmpty())
            ui::messageBox(nullptr, prepared.repairs, ui::kProgramCaption,
                           QMessageBox::Information);
        if (!prepared.problems.isEmpty())
            ui::messageBox(nullptr, prepared.problems.join(QStringLiteral("\n\n")),
                           ui::kProgramCaption, QMessageBox::Warning);
        return prepared.firstRun;
    };
    steps.registerCommands = [&context](STANDARDSHELLWINDOW& shell) {
        registerMaintenanceCommands(shell.commands(), context);
        registerSettingsWindow(shell.commands(), context);
        registerRecordWindow(
            shell.commands(), context,
            [](QWidget& window) {
                useStandardShellMenu(&window);
                window.setWindowIcon(AA_ICONO());
            },
            [&context] { return placedPages(programPageMakers(), dietPageMakers(context)); });
        registerRecommendationCatalogue(shell.commands(), context);
        registerFoodWindows(shell.commands(), context);
        registerDormantWindows(shell.commands(), context);
        installPrintDialogCentring();
    };
    steps.openSharedTables = [&context](STANDARDSHELLWINDOW&, const StepGuard& guard) {
        openSharedTables(context, guard);
    };
    steps.firstRun = [&context](STANDARDSHELLWINDOW& shell) {
        showFirstRunSettings(&shell, context);
    };
    steps.closeAllTables = [&context] { closeAllTables(context); };
    return steps;
}

}  // namespace

// The folder the program starts in is its data folder; it reads no command line.
int main(int argc, char* argv[]) {
    // Declared before programSteps so that the references its lambdas hold stay valid through
    // START.
    vitaplena::AppContext context;
    return vitaplena::START(argc, argv, context, programSteps(context));
}
