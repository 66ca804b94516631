/*
 * Registers the four older data windows with the command registry under their class names. Each
 * factory makes a new window parented to the given owner, with the default id and no table. Three
 * of them capture context by reference to hand over context.numbers.
 */
#include "dormant/dormant_commands.h"

#include "dormant/antecedentes1.h"
#include "dormant/evantropometrica1.h"
#include "dormant/genergetico1.h"
#include "dormant/personales1.h"
#include "platform/ui/command_registry.h"
#include "store/app_context.h"

namespace vitaplena {

void registerDormantWindows(ui::CommandRegistry& commands, AppContext& context) {
    // ANTECEDENTES1 needs no number settings, so its factory captures nothing.
    commands.registerWindow(
        QStringLiteral("ANTECEDENTES1"), [](QWidget& owner) { return new ANTECEDENTES1(&owner); },
        ui::Instances::NewEachTime);
    commands.registerWindow(
        QStringLiteral("EVANTROPOMETRICA1"),
        [&context](QWidget& owner) { return new EVANTROPOMETRICA1(context.numbers, &owner); },
        ui::Instances::NewEachTime);
    commands.registerWindow(
        QStringLiteral("GENERGETICO1"),
        [&context](QWidget& owner) { return new GENERGETICO1(context.numbers, &owner); },
        ui::Instances::NewEachTime);
    commands.registerWindow(
        QStringLiteral("PERSONALES1"),
        [&context](QWidget& owner) { return new PERSONALES1(context.numbers, &owner); },
        ui::Instances::NewEachTime);
}

}  // namespace vitaplena
