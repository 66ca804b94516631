/*
 * Registers the dormant windows on a shell's command registry and runs each of the four class
 * names as a command twice. The class must be registered to open a new instance each time. After
 * the first run one data window with that object name exists, and after the second two do. Each
 * has no table, and its class name is the command in the vitaplena namespace.
 */
#include "dormant/dormant_commands.h"

#include <gtest/gtest.h>

#include "dormant/antecedentes1.h"
#include "dormant/genergetico1.h"
#include "dormant/personales1.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"

namespace vitaplena {
namespace {

// The shell opens each older window by its class name, a new one each time,
// over no table.
TEST(DormantCommands, TheShellOpensEachOlderWindowByItsClassNameANewOneEachTime) {
    AppContext context;
    STANDARDSHELLWINDOW shell(context);
    registerDormantWindows(shell.commands(), context);
    for (const char* name : {"ANTECEDENTES1", "EVANTROPOMETRICA1", "GENERGETICO1", "PERSONALES1"}) {
        const QString command = QString::fromLatin1(name);
        const ui::WindowClass* windowClass = shell.commands().windowClass(command);
        ASSERT_NE(windowClass, nullptr) << name;
        EXPECT_EQ(windowClass->instances, ui::Instances::NewEachTime) << name;
        // The second run must add a window rather than reuse the first, so the count found must
        // equal the number of runs.
        for (int opened = 1; opened <= 2; ++opened) {
            ASSERT_TRUE(shell.runCommand(command)) << name;
            int found = 0;
            for (QWidget* child : shell.childWindows().GETCHILDWINDOWS()) {
                auto* window = qobject_cast<ui::DataWindow*>(child);
                // Children that are not data windows, or that belong to another command, are
                // skipped.
                if (window == nullptr || window->objectName() != command) continue;
                ++found;
                EXPECT_EQ(window->table(), nullptr) << name;
                EXPECT_EQ(QString::fromLatin1(window->metaObject()->className()),
                          QStringLiteral("vitaplena::") + command);
            }
            EXPECT_EQ(found, opened) << name;
        }
    }
}

}  // namespace
}  // namespace vitaplena
