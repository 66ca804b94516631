#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/app_context.h"
#include "store/step_guard.h"

namespace vitaplena {

// Opens the five shared tables of context.dataFolder (shared, read-write) and
// copies the settings record into the settings globals. A missing recipe master
// is created first, and the recipe lines with it only when they are missing too.
// Each table opens on its own through guard: one that fails leaves its server
// empty and the others open. A table among leftClosed (file names, letter
// case aside) is not tried and its server stays empty; without the settings
// table the settings globals keep their values.
void ABREBD(AppContext& context, const StepGuard& guard,
            const std::vector<std::string>& leftClosed = {});

// As above, then throws the first failure once every table was tried.
void ABREBD(AppContext& context);

// The file names of the five shared tables, in the order ABREBD opens them.
std::vector<std::string> sharedTableFiles(const AppContext& context);

// Opens the shared tables among files (file names, letter case aside), each
// into its server and on its own through guard, in the order ABREBD opens
// them: one that fails leaves its server empty and the others open.
void openSharedTables(AppContext& context, const StepGuard& guard,
                      const std::vector<std::string>& files);

// Closes the shared tables among files (letter case aside) and empties their servers.
void closeSharedTables(AppContext& context, const std::vector<std::string>& files);

// Those of files (shared tables, letter case aside) whose server is empty, in
// the order given.
std::vector<std::string> closedSharedTables(const AppContext& context,
                                            const std::vector<std::string>& files);

// The foods tables (the foods, then the personal foods) whose server is empty:
// the food grids cannot take a food while one is, and the pick-list leaves it out.
std::vector<std::string> closedFoodTables(const AppContext& context);

// Copies the settings record of OBDCONTROL, which must be open on it, into
// context.settings. Reg01 and Reg02 read as empty from a table without them.
void SETGLOBALES(AppContext& context);

// Closes the five shared tables and empties their slots.
void CIERRABD(AppContext& context);

// A table of the data folder opened shared, read-write, as the shared tables are.
std::unique_ptr<xbase::Table> openShared(const AppContext& context, const std::string& file);

// Why the server of file is empty, in Spanish: its table did not open at the
// start or after a restore.
std::string notOpenText(std::string_view file);

// The table of a shared server. Throws notOpenText when the server is empty
// because its table did not open.
xbase::Table& serverTable(const std::unique_ptr<xbase::Table>& server, std::string_view file);

// Closes a shared table, when open, and empties its slot.
void closeServer(std::unique_ptr<xbase::Table>& server);

}  // namespace vitaplena
