#pragma once

#include <QStringList>
#include <cstdint>
#include <vector>

#include <optional>

#include "controls/barrayserver.h"
#include "foods/food_rows.h"
#include "foods/menu_tables.h"

namespace xbase {
class Table;
}

// A daily menu as the menu window opens it: a stored one from its two
// tables (menu_tables.h), or a new one.
namespace vitaplena {

// What the window shows of a menu: its header and grids, and the first rows
// of its "Resumen" (menu_summary.h).
struct LoadedMenu {
    DailyMenu menu;
    std::vector<BARRAYSERVER::Row> summary;  // one row per meal, then "Total"
    // Opening weighed some line to other net grams than it stored: the menu
    // is to be saved again.
    bool reweighed = false;
};

// F2MMENU: menu number as stored, with one meal per title (the menu window's
// meals now, titles[i] the name of meal i + 1):
// - from its whole-day row of master ("MenuMaster.DBF"): the name (trailing
//   blanks removed), diners, date and time of the last save; all empty, 0
//   diners, when that row is missing;
// - meal i's grid: its lines of detail ("MenuDetail.DBF") in their order,
//   one row each (positions of menu_tables.h: the number, the meal, the
//   stored ORDEN, the stored key to net grams, the name of its food's row
//   in foods (FoodRows) or "No Encontrado"), then blank rows with positions
//   from the number of lines + 1 up to 20; a meal of more than 20 lines
//   keeps them all and gets no blank row. Lines of meals past the titles are
//   not read. A line whose food foods holds is weighed by its row as it is
//   now (reweighStoredLine), its quantity and unit as stored; reweighed
//   tells whether that changed any line's net grams. A line of a food foods
//   lacks keeps what was stored, and so does every line when foods is
//   nullopt (the lines as stored, named "No Encontrado");
// - summary row i: the meal's stored slots (storedMenuTotals) under its
//   title, zeros when the meal has no master row; then "Total" from the
//   whole-day row, zeros when it is missing.
// No totals are computed: the summary is what the last save stored. Every
// table is back in its own order afterwards; record positions move. Throws
// xbase::Error when a table cannot be read.
LoadedMenu F2MMENU(xbase::Table& master, xbase::Table& detail, uint32_t number,
                   const QStringList& titles, std::optional<FoodTables> foods);

// NUEVO: a new menu with one meal per title: number 0, no name, 1 diner, 20
// blank rows in every meal (menu number 0, the meal, positions 1 to 20), and
// a summary of zeros under the titles and "Total".
LoadedMenu newMenu(const QStringList& titles);

}  // namespace vitaplena
