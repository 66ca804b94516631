#pragma once

#include <QStringList>

#include "store/app_context.h"
#include "store/shipped_tables.h"
#include "store/step_guard.h"

namespace vitaplena {

struct PreparedTables {
    // This start created the base tables.
    bool firstRun = false;
    // What the user must know: upgrades left undone, shipped tables missing,
    // food names left as they were.
    QStringList problems;
    // What the start check repaired, left for the next start or could not
    // read, as one note (what it repaired already in the error log), and the
    // foods whose names took the program's; empty when there is nothing to
    // tell.
    QString repairs;
};

// Start-up's work before the shell exists, on context.dataFolder: the file-name
// globals, the serial and caption lists, the shipped files that are missing
// (from shippedRoot), the files beside each table settled and named, the check
// and repair of every table with the damaged shipped ones put back (see
// repairTables), the intake index, the foods' names brought to the program's
// (see refreshFoodNames; told with the repairs), the report definitions an
// earlier build installed and nobody edited replaced by this build's (see
// updateUnchangedShippedFiles; told with the repairs), the base tables on a first run (setting
// LPRIMERAVEZ), the practice's tables the start opens found missing, and
// every upgrade of older tables, in that order. Each of them is a step of its
// own through guard, so one that fails leaves the others done. The tables the
// check could not read go to context.failedTables, told in the note of
// repairs; those missing go there too, told once among the problems with
// their way back and never made again empty; the steps that would open one of
// them are passed over.
PreparedTables prepareTables(AppContext& context, const StepGuard& guard,
                             const QString& shippedRoot = kShippedRoot);

// As above, then throws the first failure once every step has run.
PreparedTables prepareTables(AppContext& context);

// Once the shell is up: deleted records vanish for the rest of the run, the
// shared tables open, the settings reach their globals and the pick-list is
// built, each through guard on its own. The tables of context.failedTables
// stay closed, and the pick-list lists no foods of theirs.
void openSharedTables(AppContext& context, const StepGuard& guard);

// What an abort leaves to close: the shared tables.
void closeAllTables(AppContext& context);

}  // namespace vitaplena
