#include "foods/windows/food_commands.h"

#include "foods/windows/recetasbrowser.h"
#include "platform/ui/command_registry.h"
#include "store/app_context.h"

namespace vitaplena {

void registerFoodWindows(ui::CommandRegistry& commands, AppContext& context) {
    registerRecipeList(commands, context);
}

}  // namespace vitaplena
