#pragma once

#include <QStringList>
#include <cstdint>

#include "foods/menu_save.h"
#include "foods/redo_outcome.h"

// Making a stored menu's totals agree with its stored lines again, after a
// save that was cut short left some rows of the new content and some of the
// old.
namespace vitaplena {

// Stored menu number, its meals titled titles (the menu window's meals now):
// - takes the save's locks, both tables whole (Busy when either is held);
// - Gone when the menu has no whole-day row: it was never listed;
// - computes and checks each meal's totals from all its stored lines, and
//   the day's as their sum, as saveMenu does; lines of meals past the
//   titles do not count;
// - writes every meal's master row (appended when missing), then the
//   whole-day row, all stamped with stamp, with the name and diners they
//   had; the lines stay as they are.
// Running it again over the same tables writes the same values. Throws
// MenuSaveError, with nothing written, when a check fails (a unit without
// a weight, a value too wide); xbase::Error when a file cannot be read or
// written. The tables are back in their own orders on every way out.
RedoOutcome redoMenu(const MenuTables& tables, uint32_t number, const QStringList& titles,
                     const SaveStamp& stamp);

}  // namespace vitaplena
