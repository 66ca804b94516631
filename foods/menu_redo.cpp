#include "foods/menu_redo.h"

#include <vector>

#include "foods/menu_load.h"
#include "foods/menu_save_steps.h"
#include "foods/order_kept.h"
#include "xbase/table.h"

namespace vitaplena {

RedoOutcome redoMenu(const MenuTables& tables, uint32_t number, const QStringList& titles,
                     const SaveStamp& stamp) {
    const OrderKept masterOrder(tables.master);
    tables.master.setOrder("Principal");
    MenuTableLocks locks;
    try {
        locks.lock(tables.master, kMenuMasterFile);
        locks.lock(tables.detail, kMenuDetailFile);
    } catch (const MenuTableInUse&) {
        return RedoOutcome::Busy;
    }
    // The lines are read under the locks: no other save changes them now.
    if (!tables.master.seek(xbase::Value::character(menuKey(number, 0)))) return RedoOutcome::Gone;
    // No foods tables: the stored lines as they stand, whatever the foods hold now.
    const DailyMenu menu = F2MMENU(tables.master, tables.detail, number, titles, {}).menu;
    const std::vector<NutrientVector> totals = checkedMenuTotals(tables, menu, titles);
    writeMenuTotals(tables.master, menu, number, totals, stamp);
    locks.release();
    return RedoOutcome::Done;
}

}  // namespace vitaplena
