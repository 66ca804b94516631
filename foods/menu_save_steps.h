#pragma once

#include <QStringList>
#include <cstdint>
#include <vector>

#include "foods/menu_save.h"
#include "foods/nutrient_vector.h"

namespace xbase {
class Table;
}

// The steps saveMenu is made of that the redo of a save cut short
// (menu_redo.h) takes as well, so that both compute, lock and write alike.
namespace vitaplena {

// A lock of a save that another holder keeps past the lock wait: a refusal
// like any other for the user, but one that goes away by itself.
class MenuTableInUse : public MenuSaveError {
  public:
    using MenuSaveError::MenuSaveError;
};

// The totals of menu's meals (element i + 1 for meal i + 1, titled
// titles[i]) and of the day (element 0, their sum), each checked to fit the
// master's fields. Throws MenuSaveError naming the meal for a unit without a
// weight or a value too wide. REQUIRES: menu.meals and titles of one size.
std::vector<NutrientVector> checkedMenuTotals(const MenuTables& tables, const DailyMenu& menu,
                                              const QStringList& titles);

// The whole-table locks of a save, released on every way out.
class MenuTableLocks {
  public:
    MenuTableLocks() = default;
    ~MenuTableLocks();
    MenuTableLocks(const MenuTableLocks&) = delete;
    MenuTableLocks& operator=(const MenuTableLocks&) = delete;

    // Throws MenuTableInUse naming file when another holder keeps table.
    void lock(xbase::Table& table, const char* file);
    void release();

  private:
    std::vector<xbase::Table*> held_;
};

// The master rows of menu number from totals (as checkedMenuTotals gives
// them) with menu's name and diners, all stamped with stamp: each meal's,
// then the day's last, each appended when missing; then the commit.
// REQUIRES: the master on its tag Principal and locked.
void writeMenuTotals(xbase::Table& master, const DailyMenu& menu, uint32_t number,
                     const std::vector<NutrientVector>& totals, const SaveStamp& stamp);

}  // namespace vitaplena
