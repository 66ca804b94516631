#include "foods/windows/food_commands.h"

#include "foods/windows/pantmenu.h"

#include "platform/ui/command_registry.h"
#include "store/app_context.h"

namespace vitaplena {

void registerFoodWindows(ui::CommandRegistry& commands, AppContext& context) {
    registerMenuWindow(commands, context);
}

}  // namespace vitaplena
