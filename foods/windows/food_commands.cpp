#include "foods/windows/food_commands.h"

#include "platform/ui/command_registry.h"
#include "store/app_context.h"

namespace vitaplena {

void registerFoodWindows(ui::CommandRegistry& commands, AppContext& context) {
    (void)commands;
    (void)context;
}

}  // namespace vitaplena
