#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/barrayserver.h"
#include "foods/nutrient_vector.h"
#include "xbase/date.h"

namespace xbase {
class Table;
}

// How the daily menus lie in their two tables. "MenuMaster.DBF" holds a row
// per meal of a menu and its whole-day row (meal 0), fields Campo01 to
// Campo54 used by position, then Fecha and Hora: 1 the menu's number, 2 its
// name, 3 its diners, 4 the meal, 5-50 the meal's (or the day's) nutrient
// slots 1-46, 53 liquids (slot 47), 54 slot 49; date and time of the last
// save. "MenuDetail.DBF" holds a row per food line: NUMERO, COMIDA, ORDEN
// (the line's row in its meal's grid), then the line's food key, quantity,
// units, grams per unit, edible fraction and net grams. Both are sought on
// their tag Principal. Meal i is the i-th page of the menu window, the i-th
// meal of readMenuMeals (meal_times.h).
namespace vitaplena {

inline constexpr const char* kMenuMasterFile = "MenuMaster.DBF";
inline constexpr const char* kMenuDetailFile = "MenuDetail.DBF";

// The rows a meal's grid shows at least.
inline constexpr int kMenuMealRows = 20;

// What the menu window holds of one menu.
struct DailyMenu {
    uint32_t number = 0;  // 0 while the menu was never stored
    QString name;
    double diners = 1;
    xbase::Date date;  // of the last save, empty while never saved
    QString time;      // of the last save, "hh:mm:ss" on the 24-hour clock
    // One grid per meal, in meal order; the rows of menuLineFields().
    std::vector<std::vector<BARRAYSERVER::Row>> meals;
};

// The master's key of a menu's meal: the number right-aligned in 6, the meal
// in 2 ("    12 0" is menu 12's whole day).
std::string menuKey(uint32_t number, int meal);
// The detail's key of a menu's line: menuKey, then the position in 2.
// Empty when the position does not fit in 2 digits.
std::string menuLineKey(uint32_t number, int meal, int position);

// The master field (1-based position) that holds slot (1-46, 47 liquids, 49);
// 0 for a slot the master does not keep (48, net grams).
int menuMasterPosition(int slot);

// The slots the master row the table stands on keeps: 1-46 and 47 (taken
// as a whole number); 48 and 49 read 0.
NutrientVector storedMenuTotals(const xbase::Table& master);

// The eleven fields of a meal grid's row: "Fecha" N6 (the menu's number),
// "Tiempo" N2 (the meal), "Posicion" N2, "CveIng" N5, "Cantidad" N8.3,
// "Unidad" C16, "Unidadb" C16, "PesoUnit" N8.3, "PorComes" N8.3, "PesoNeto"
// N10.3, "Platillo" C70: the positions of food_line.h.
std::vector<ArrayField> menuLineFields();

// A blank row: the menu's number, the meal, the position, zeros and empty
// texts.
BARRAYSERVER::Row blankMenuLine(uint32_t number, int meal, int position);

}  // namespace vitaplena
