/*
 * Builds the saved-menus list, its field layout and one row per whole-day master row. The fields
 * reuse the nutrient summary's names for columns 2-46 with narrower widths. TABLAMENU builds each
 * row from nutrientSummaryRow so those columns line up, then shifts the row right to make room for
 * the number.
 */
#include "foods/menu_rows.h"

#include "foods/menu_tables.h"
#include "foods/nutrient_summary.h"
#include "foods/order_kept.h"
#include "xbase/table.h"

namespace vitaplena {

std::vector<ArrayField> menuListFields() {
    struct Width {
        int length;
        int decimals;
    };
    // The summary's columns 2-46 shown narrower, as the list shows them.
    static constexpr Width kWidths[kSummaryColumns - 1] = {
        {4, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {5, 1}, {5, 1},
        {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1},
        {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 0}, {7, 0},
        {6, 2}, {6, 2}, {6, 2}, {7, 2}, {7, 1}, {7, 1}, {7, 2}, {7, 2}, {7, 2},
        {6, 0}, {7, 2}, {6, 0}, {6, 0}, {6, 0}, {5, 0}, {5, 0}, {6, 1}, {5, 1}};
    std::vector<ArrayField> fields = {{QStringLiteral("Número"), 'N', 4, 0},
                                      {QStringLiteral("Nombre"), 'C', 70, 0}};
    const std::vector<ArrayField> summary = nutrientSummaryFields();
    // Column 2 takes summary field index 1 with kWidths[0] ({4, 0}), so "Energia" is N4; each
    // later column steps both indexes by one.
    for (int column = 2; column <= kSummaryColumns; ++column)
        fields.push_back({summary[column - 1].name, 'N', kWidths[column - 2].length,
                          kWidths[column - 2].decimals});
    return fields;
}

std::vector<BARRAYSERVER::Row> TABLAMENU(xbase::Table& master) {
    const OrderKept order(master);
    master.setOrder("Principal");
    std::vector<BARRAYSERVER::Row> rows;
    for (master.goTop(); !master.eof(); master.skip()) {
        // Campo04 holds the meal; only meal 0, the whole-day row, is listed.
        if (master.getNumber("Campo04") != 0) continue;
        BARRAYSERVER::Row row = nutrientSummaryRow(QString(), storedMenuTotals(master));
        // The summary row's first cell is its title; the empty title is replaced by the name, and
        // prepending the number turns summary column 1 into list column 2.
        row[0] = QString::fromStdString(master.getText("Campo02"));
        row.prepend(master.getNumber("Campo01"));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace vitaplena
