#pragma once

namespace vitaplena {

struct AppContext;

namespace ui {
class CommandRegistry;
}

// Makes the menu commands of the foods and recipes windows open them over
// the shared tables of context, which must outlive the registry.
void registerFoodWindows(ui::CommandRegistry& commands, AppContext& context);

}  // namespace vitaplena
