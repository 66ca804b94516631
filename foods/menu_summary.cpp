#include "foods/menu_summary.h"

#include "foods/nutrient_summary.h"
#include "foods/nutrient_totals.h"

namespace vitaplena {
namespace {

// CALCULADATOS1's selector that reads the food's own unit from Unidadb.
constexpr int kOwnUnitInUnidadb = 2;

const QString kTotal = QStringLiteral("Total");

}  // namespace

NutrientVector CALCULADIETAS(xbase::Table& foods, xbase::Table& personal,
                             const std::vector<BARRAYSERVER::Row>& mealRows) {
    return CALCULADATOS1(foods, personal, mealRows, 1, kOwnUnitInUnidadb);
}

std::vector<BARRAYSERVER::Row> placeholderMenuSummary() {
    std::vector<BARRAYSERVER::Row> rows =
        zeroMenuSummary({QStringLiteral("Desayuno"), QStringLiteral("Refrigerio Matutino"),
                         QStringLiteral("Comida"), QStringLiteral("Refrigerio Vespertino"),
                         QStringLiteral("Cena")});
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

BARRAYSERVER::Row emptyMenuSummaryRow(const QString& title) {
    BARRAYSERVER::Row row{title};
    for (int column = 2; column <= kSummaryColumns; ++column)
        row.push_back(QString());
    return row;
}

MenuSummaryRows menuSummaryRows(xbase::Table& foods, xbase::Table& personal,
                                const std::vector<std::vector<BARRAYSERVER::Row>>& meals,
                                const QStringList& titles) {
    MenuSummaryRows summary;
    NutrientVector day;
    for (size_t i = 0; i < meals.size(); ++i) {
        try {
            const NutrientVector meal = CALCULADIETAS(foods, personal, meals[i]);
            summary.rows.push_back(nutrientSummaryRow(titles[qsizetype(i)], meal));
            day += meal;
        } catch (const UnitWeightError& error) {
            summary.failure = error.inMeal(titles[qsizetype(i)]).message();
            for (size_t rest = i; rest < meals.size(); ++rest)
                summary.rows.push_back(emptyMenuSummaryRow(titles[qsizetype(rest)]));
            summary.rows.push_back(emptyMenuSummaryRow(kTotal));
            return summary;
        }
    }
    summary.rows.push_back(nutrientSummaryRow(kTotal, day));
    return summary;
}

MenuSummary::MenuSummary() : server_(nutrientSummaryFields()) {
    server_.USE(placeholderMenuSummary());
}

std::optional<QString> MenuSummary::recompute(
    xbase::Table& foods, xbase::Table& personal,
    const std::vector<std::vector<BARRAYSERVER::Row>>& meals, const QStringList& titles) {
    MenuSummaryRows summary = menuSummaryRows(foods, personal, meals, titles);
    server_.USE(std::move(summary.rows));
    return summary.failure;
}

}  // namespace vitaplena
