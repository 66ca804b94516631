#pragma once

#include <QMessageBox>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "foods/meal_times.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/message_box.h"
#include "shell/pictures.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/windows/closed_tables.h"
#include "xbase/error.h"

namespace vitaplena {

// Makes command open a Window over the meal times and the Tables open gives,
// one window at a time, with the shell's standard menu. While the meal-time
// list holds the meal times, or a table cannot be opened (told as
// tablesFailure, its %1 the Spanish sentence of the failure, then what brings
// the table back when only a copy does), a message says so and no window
// opens; so it does, naming them with what brings them back, while shared
// tables the window needs (those closedShared gives, when set) are closed.
template <typename Window, typename Tables>
void registerMealWindow(ui::CommandRegistry& commands, AppContext& context, const QString& command,
                        Tables (*open)(const AppContext&), const QString& tablesFailure,
                        std::vector<std::string> (*closedShared)(const AppContext&) = nullptr) {
    commands.registerWindow(
        command,
        [&context, open, tablesFailure, closedShared](QWidget& owner) -> QWidget* {
            if (const auto closed =
                    closedShared ? closedShared(context) : std::vector<std::string>();
                !closed.empty()) {
                ui::messageBox(&owner, closedTablesText(context, closed), ui::kProgramCaption,
                               QMessageBox::Warning);
                return nullptr;
            }
            std::vector<MenuMeal> meals;
            Tables tables;
            try {
                meals = readMenuMeals(context.dataFolder);
                tables = open(context);
            } catch (const MealTimesInUse& error) {
                ui::messageBox(&owner, error.message(), ui::kProgramCaption, QMessageBox::Warning);
                return nullptr;
            } catch (const xbase::Error& error) {
                ui::messageBox(&owner,
                               tablesFailure.arg(ui::failureText(error)) +
                                   tableAdviceAfter(context.dataFolder, error),
                               ui::kProgramCaption, QMessageBox::Warning);
                return nullptr;
            }
            auto* window = new Window(&owner, context, std::move(tables), std::move(meals));
            useStandardShellMenu(window);
            window->setWindowIcon(AA_ICONO());
            return window;
        },
        ui::Instances::One);
}

}  // namespace vitaplena
