#include "tests/shell/program_shell.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

#include "assessment/windows/assessment_page_makers.h"
#include "diet/windows/diet_page_makers.h"
#include "diet/windows/recomendaciones.h"
#include "dormant/dormant_commands.h"
#include "foods/windows/food_commands.h"
#include "record/windows/expediente.h"
#include "record/windows/record_page_view.h"
#include "shell/startup_tables.h"
#include "store/windows/datosgrales.h"
#include "store/windows/maintenance_commands.h"
#include "xbase/table.h"

namespace vitaplena::testing {

void ProgramShellTest::SetUp() {
    xbase::Table::setHideDeleted(true);
    context.dataFolder = dir.path();
    prepareTables(context);
    openSharedTables(context, [](const std::function<void()>& work) { work(); });
    shell = std::make_unique<STANDARDSHELLWINDOW>(context);
    ui::CommandRegistry& commands = shell->commands();
    registerMaintenanceCommands(commands, context);
    registerSettingsWindow(commands, context);
    registerRecordWindow(commands, context, {}, [this] {
        return placedPages(programPageMakers(), dietPageMakers(context));
    });
    registerRecommendationCatalogue(commands, context);
    registerFoodWindows(commands, context);
    registerDormantWindows(commands, context);
    shell->showOnScreen();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
}

void ProgramShellTest::TearDown() {
    shell.reset();
    xbase::Table::setHideDeleted(false);
}

QWidget* ProgramShellTest::activeChild() const {
    QMdiSubWindow* frame = shell->mdiArea()->activeSubWindow();
    return frame != nullptr ? frame->widget() : nullptr;
}

QWidget* ProgramShellTest::open(const QString& command) {
    QWidget* before = activeChild();
    EXPECT_TRUE(shell->runCommand(command));
    QWidget* active = activeChild();
    return active != before ? active : nullptr;
}

}  // namespace vitaplena::testing
