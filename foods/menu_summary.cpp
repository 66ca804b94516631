/*
 * Builds the menu window's summary rows. Each meal's grid is totalled through CALCULADATOS1, with
 * the food's own unit read from Unidadb. mealTotals and mealSummaryRows turn those totals into one
 * row per title plus "Total". MenuSummary holds the rows in its BARRAYSERVER. The placeholder and
 * zero rows need no tables. recompute either swaps in fresh rows or, when the computation throws,
 * shows the titles alone before passing the exception on.
 */
#include "foods/menu_summary.h"

#include <utility>

#include "foods/meal_totals.h"
#include "foods/nutrient_summary.h"
#include "foods/nutrient_totals.h"

namespace vitaplena {
namespace {

// CALCULADATOS1's selector that reads the food's own unit from Unidadb.
constexpr int kOwnUnitInUnidadb = 2;

// The same "Total" title ends the zero rows, the computed rows and recompute's blank fallback, so
// the last row reads alike in each case.
const QString kTotal = QStringLiteral("Total");

}  // namespace

NutrientVector CALCULADIETAS(xbase::Table& foods, xbase::Table& personal,
                             const std::vector<BARRAYSERVER::Row>& mealRows) {
    // Portions 1 divides by 1, so the second pass only rounds each slot again. Selector 2 is not
    // 1, so CALCULADATOS1 takes the own unit from Unidadb.
    return CALCULADATOS1(foods, personal, mealRows, 1, kOwnUnitInUnidadb);
}

std::vector<BARRAYSERVER::Row> placeholderMenuSummary() {
    std::vector<BARRAYSERVER::Row> rows =
        zeroMenuSummary({QStringLiteral("Desayuno"), QStringLiteral("Refrigerio Matutino"),
                         QStringLiteral("Comida"), QStringLiteral("Refrigerio Vespertino"),
                         QStringLiteral("Cena")});
    // The placeholder is the zero menu plus a "% IDR" row built from an empty vector.
    // zeroMenuSummary itself stops at "Total".
    rows.push_back(nutrientSummaryRow(QStringLiteral("% IDR"), {}));
    return rows;
}

std::vector<BARRAYSERVER::Row> zeroMenuSummary(const QStringList& titles) {
    std::vector<BARRAYSERVER::Row> rows;
    for (const QString& title : titles)
        rows.push_back(nutrientSummaryRow(title, {}));
    rows.push_back(nutrientSummaryRow(kTotal, {}));
    return rows;
}

MenuSummaryRows menuSummaryRows(xbase::Table& foods, xbase::Table& personal,
                                const std::vector<std::vector<BARRAYSERVER::Row>>& meals,
                                const QStringList& titles) {
    // meal is the index mealTotals passes; at() throws instead of reading past the end of meals.
    const MealTotals totals = mealTotals(titles, [&](int meal) {
        return CALCULADIETAS(foods, personal, meals.at(static_cast<size_t>(meal)));
    });
    MenuSummaryRows summary{mealSummaryRows(titles, totals, kTotal), std::nullopt};
    // The message is copied out here because totals goes out of scope when the function returns.
    if (totals.failure) summary.failure = totals.failure->message();
    return summary;
}

MenuSummary::MenuSummary() : server_(nutrientSummaryFields()) {
    server_.USE(placeholderMenuSummary());
}

std::optional<QString> MenuSummary::recompute(
    xbase::Table& foods, xbase::Table& personal,
    const std::vector<std::vector<BARRAYSERVER::Row>>& meals, const QStringList& titles) {
    MenuSummaryRows summary;
    try {
        summary = menuSummaryRows(foods, personal, meals, titles);
    } catch (...) {
        // Any exception, not only xbase::Error, blanks the figures before it is rethrown.
        // MealTotals::none is sized from meals, so one blank row is shown per meal.
        server_.USE(mealSummaryRows(titles, MealTotals::none(meals.size()), kTotal));
        throw;
    }
    // A meal whose unit cannot be weighed does not throw. Its rows are still shown, and the
    // message goes back through the return value.
    server_.USE(std::move(summary.rows));
    return summary.failure;
}

}  // namespace vitaplena
