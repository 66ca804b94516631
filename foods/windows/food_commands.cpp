/*
 * Registers the foods area's windows with the command registry. The catalogues, recipe list, menu
 * and week windows register through their own functions. The meal-times window is registered here
 * to open a new instance on each command over the context's data folder, and its lambda holds
 * context by reference.
 */
#include "foods/windows/food_commands.h"

#include "foods/windows/ingredientes.h"
#include "foods/windows/pantmenu.h"
#include "foods/windows/pcomidas.h"
#include "foods/windows/recetasbrowser.h"
#include "foods/windows/semanal.h"
#include "platform/ui/command_registry.h"
#include "store/app_context.h"

namespace vitaplena {

void registerFoodWindows(ui::CommandRegistry& commands, AppContext& context) {
    registerFoodCatalogues(commands, context);
    commands.registerWindow(
        QStringLiteral("PCOMIDAS"),
        [&context](QWidget& owner) { return openMealTimesWindow(owner, context.dataFolder); },
        ui::Instances::NewEachTime);
    registerRecipeList(commands, context);
    registerMenuWindow(commands, context);
    registerWeekWindow(commands, context);
}

}  // namespace vitaplena
