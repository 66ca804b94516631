/*
 * Supplies the fixed list of prints as grid rows. A function-local static builds the two choices
 * on first call and hands them out by reference. Each row puts number, title and file in the order
 * of the fields.
 */
#include "foods/menu_reports.h"

namespace vitaplena {

const std::vector<MenuReportChoice>& menuReportChoices() {
    static const std::vector<MenuReportChoice> choices{
        {1, QStringLiteral("Aportación Nutrimental"), QStringLiteral("MenuAporNutrim.rpt")},
        {2, QStringLiteral("Platillos"), QStringLiteral("MenuPlatillos.rpt")},
    };
    return choices;
}

std::vector<ArrayField> menuReportFields() {
    return {{QStringLiteral("Numero"), 'N', 2, 0},
            {QStringLiteral("Nombre"), 'C', 40, 0},
            {QStringLiteral("Reporte"), 'C', 20, 0}};
}

std::vector<BARRAYSERVER::Row> menuReportRows(const std::vector<MenuReportChoice>& choices) {
    std::vector<BARRAYSERVER::Row> rows;
    for (const MenuReportChoice& choice : choices)
        rows.push_back({static_cast<double>(choice.number), choice.title, choice.file});
    return rows;
}

}  // namespace vitaplena
