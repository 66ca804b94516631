#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "controls/barrayserver.h"
#include "foods/nutrient_vector.h"

namespace xbase {
class Table;
}

// The "Resumen" of a daily menu: a nutrient summary row (nutrient_summary.h)
// per meal, titled with the meal's name, and the day's "Total", computed from
// the meals' grids as they stand, saved or not.
namespace vitaplena {

// CALCULADIETAS: a meal's totals, CALCULADATOS1(foods, personal, rows, 1, 2)
// over its grid's rows (menu_tables.h), blank lines included: the food's own
// unit is the row's Unidadb. Fails as CALCULADATOS1 does: UnitWeightError
// for a unit without a weight (the meal left for the caller to name).
NutrientVector CALCULADIETAS(xbase::Table& foods, xbase::Table& personal,
                             const std::vector<BARRAYSERVER::Row>& mealRows);

// The seven rows the summary shows before any menu: "Desayuno", "Refrigerio
// Matutino", "Comida", "Refrigerio Vespertino", "Cena", "Total" and "% IDR",
// 0 in columns 2-46.
std::vector<BARRAYSERVER::Row> placeholderMenuSummary();

// A row per title, then "Total", each with 0 in columns 2-46: a new menu's.
std::vector<BARRAYSERVER::Row> zeroMenuSummary(const QStringList& titles);

// What the summary shows of the meals and whether a meal failed.
struct MenuSummaryRows {
    std::vector<BARRAYSERVER::Row> rows;  // one per meal, then "Total"
    // The failing meal's message (its food, unit and name), else none.
    std::optional<QString> failure;
};

// The summary of meals (one grid per title, in order), each meal computed
// by itself (meal_totals.h): row i the summary of meal i's CALCULADIETAS
// under titles[i], or the title alone (emptySummaryRow) when a line of that
// meal cannot be weighed; then "Total" from the slot-by-slot sum of the
// meals, its shares from the summed grams and energy, or the title alone
// while any meal fails. failure holds the first failing meal's message.
// REQUIRES: meals and titles of one size. Throws xbase::Error when a foods
// table cannot be read.
MenuSummaryRows menuSummaryRows(xbase::Table& foods, xbase::Table& personal,
                                const std::vector<std::vector<BARRAYSERVER::Row>>& meals,
                                const QStringList& titles);

// The menu window's summary data (SERVIDORRESUMEN), which its "Resumen" grid
// shows: the placeholder rows until a menu is loaded, started or recomputed.
// The window recomputes when the page is shown or a meal's grid changed, and
// shows a failure's message once for each recomputation that returns it.
class MenuSummary {
  public:
    MenuSummary();

    BARRAYSERVER& server() { return server_; }
    const std::vector<BARRAYSERVER::Row>& rows() const { return server_.rows(); }

    // Shows rows as they stand: a loaded menu's stored totals, a new menu's zeros.
    void USE(std::vector<BARRAYSERVER::Row> rows) { server_.USE(std::move(rows)); }

    // Shows menuSummaryRows of the meals and returns its failure. When a
    // foods table cannot be read it shows the titles alone and throws
    // xbase::Error: no figures of an earlier computation stay in view.
    std::optional<QString> recompute(xbase::Table& foods, xbase::Table& personal,
                                     const std::vector<std::vector<BARRAYSERVER::Row>>& meals,
                                     const QStringList& titles);

  private:
    BARRAYSERVER server_;
};

}  // namespace vitaplena
