#pragma once

#include <chrono>
#include <functional>

#include "shell/splashscreen.h"
#include "store/app_context.h"
#include "store/step_guard.h"

namespace vitaplena {

class STANDARDSHELLWINDOW;

// The steps of start-up that work on the tables. Each may be left empty. The
// guard handed to a step tells a failure in the error box; whatever the user
// answers there but abort, start-up goes on with the next step.
struct StartupSteps {
    // With the splash showing, before the shell exists: builds missing indexes,
    // creates the tables on a first run and brings older tables up to date.
    // True when this start created the base tables (a first run).
    std::function<bool(const StepGuard&)> prepareTables;
    // Registers the window classes and commands of the menus.
    std::function<void(STANDARDSHELLWINDOW&)> registerCommands;
    // Right after the shell is built, before it shows: opens the shared tables,
    // copies the settings into the program and builds the shared lists.
    std::function<void(STANDARDSHELLWINDOW&, const StepGuard&)> openSharedTables;
    // On a first run, once the shell shows: the general-data window.
    std::function<void(STANDARDSHELLWINDOW&)> firstRun;
    // Closes every open table; an abort in the error box runs it before the
    // program ends.
    std::function<void()> closeAllTables;
    // How long the splash stays after it was shown, boxes of the steps or not.
    std::chrono::milliseconds splashLifetime = SPLASHSCREEN::kLifetime;
};

// Runs the program: the application object, the splash, the table steps, the
// centred shell over context and the event loop. The working directory at
// launch becomes context.dataFolder. Returns the program's exit code when the
// shell has closed.
int START(int& argc, char** argv, AppContext& context, const StartupSteps& steps);

}  // namespace vitaplena
