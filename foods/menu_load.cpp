#include "foods/menu_load.h"

#include <string>

#include "controls/search_fold.h"
#include "foods/food_rows.h"
#include "foods/menu_summary.h"
#include "foods/nutrient_summary.h"
#include "foods/order_kept.h"
#include "foods/stored_line_weight.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const QString kNotFound = QStringLiteral("No Encontrado");

// The grid rows of one meal's stored lines, weighed by their foods of today.
struct MealLines {
    std::vector<BARRAYSERVER::Row> rows;
    bool reweighed = false;
};

// The grid row of the line detail stands on, as stored, named by its food
// (null when it is not read or the tables lack it).
BARRAYSERVER::Row storedLine(const xbase::Table& detail, uint32_t number, int meal,
                             const PickFood* food) {
    return {double(number),
            double(meal),
            detail.getNumber("ORDEN"),
            detail.getNumber("CLAVE"),
            detail.getNumber("CANTIDAD"),
            QString::fromStdString(detail.getString("UNIDAD")),
            QString::fromStdString(detail.getString("UNIDADB")),
            detail.getNumber("PesoUnit"),
            detail.getNumber("PorComes"),
            detail.getNumber("PesoNeto"),
            food ? trimmedRight(food->name) : kNotFound};
}

MealLines mealLines(xbase::Table& detail, uint32_t number, int meal, FoodRows* foods) {
    MealLines lines;
    std::vector<BARRAYSERVER::Row>& rows = lines.rows;
    const int decimals = netWeightDecimals(detail);
    detail.seek(xbase::Value::character(menuKey(number, meal)), true);
    for (; !detail.eof() && detail.getNumber("NUMERO") == number &&
           detail.getNumber("COMIDA") == meal;
         detail.skip()) {
        const std::optional<PickFood> food =
            foods ? foods->food(detail.getNumber("CLAVE")) : std::nullopt;
        rows.push_back(storedLine(detail, number, meal, food ? &*food : nullptr));
        if (food && reweighStoredLine(rows.back(), *food, decimals)) lines.reweighed = true;
    }
    for (int position = int(rows.size()) + 1; position <= kMenuMealRows; ++position)
        rows.push_back(blankMenuLine(number, meal, position));
    return lines;
}

// The summary row of a stored meal (or of the day for meal 0).
BARRAYSERVER::Row storedSummary(xbase::Table& master, uint32_t number, int meal,
                                const QString& title) {
    if (!master.seek(xbase::Value::character(menuKey(number, meal))))
        return nutrientSummaryRow(title, {});
    return nutrientSummaryRow(title, storedMenuTotals(master));
}

void readHeader(const xbase::Table& master, DailyMenu& menu) {
    menu.name = QString::fromStdString(master.getText("Campo02"));
    menu.diners = master.getNumber("Campo03");
    menu.date = master.getDate("Fecha");
    menu.time = QString::fromStdString(master.getText("Hora"));
}

}  // namespace

LoadedMenu F2MMENU(xbase::Table& master, xbase::Table& detail, uint32_t number,
                   const QStringList& titles, std::optional<FoodTables> foods) {
    const OrderKept masterOrder(master);
    const OrderKept detailOrder(detail);
    master.setOrder("Principal");
    detail.setOrder("Principal");
    LoadedMenu loaded;
    DailyMenu& menu = loaded.menu;
    menu.number = number;
    // Without its whole-day row the menu has no name, date or time, and no
    // diners; a save then stops at the missing name.
    menu.diners = 0;
    if (master.seek(xbase::Value::character(menuKey(number, 0)))) readHeader(master, menu);
    std::optional<FoodRows> rows;
    if (foods) rows.emplace(*foods);
    for (int meal = 1; meal <= titles.size(); ++meal) {
        MealLines lines = mealLines(detail, number, meal, rows ? &*rows : nullptr);
        menu.meals.push_back(std::move(lines.rows));
        if (lines.reweighed) loaded.reweighed = true;
        loaded.summary.push_back(storedSummary(master, number, meal, titles[meal - 1]));
    }
    loaded.summary.push_back(storedSummary(master, number, 0, QStringLiteral("Total")));
    return loaded;
}

LoadedMenu newMenu(const QStringList& titles) {
    LoadedMenu fresh;
    for (int meal = 1; meal <= titles.size(); ++meal) {
        std::vector<BARRAYSERVER::Row> rows;
        for (int position = 1; position <= kMenuMealRows; ++position)
            rows.push_back(blankMenuLine(0, meal, position));
        fresh.menu.meals.push_back(std::move(rows));
    }
    fresh.summary = zeroMenuSummary(titles);
    return fresh;
}

}  // namespace vitaplena
