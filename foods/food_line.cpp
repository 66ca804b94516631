/*
 * Reads and writes the food grids' rows by the header's 1-based positions, tells which rows a save
 * keeps, lists the recall row's field layout and reduces units to the form the rules compare.
 */
#include "foods/food_line.h"

#include "controls/valor.h"

namespace vitaplena::foodline {

QVariant at(const BARRAYSERVER::Row& row, int position) {
    // Position 1 reads index 0. Zero, negative or past-the-end positions give an invalid QVariant,
    // not an exception.
    if (position < 1 || position > row.size()) return {};
    return row.at(position - 1);
}

bool storesLine(const BARRAYSERVER::Row& row) {
    // A row with a food key but a zero quantity, or the reverse, is not stored.
    return VALORF(at(row, kCveIng)) != 0 && VALORF(at(row, kCantidad)) != 0;
}

void put(BARRAYSERVER::Row& row, int position, const QVariant& value) {
    // Nothing checks the bounds here, unlike at(); the caller must keep the position within the
    // row.
    row[position - 1] = value;
}

std::vector<ArrayField> recallLineFields() {
    return {{QStringLiteral("Fecha"), 'D', 8, 0},    {QStringLiteral("Tiempo"), 'N', 1, 0},
            {QStringLiteral("Posicion"), 'N', 2, 0}, {QStringLiteral("CveIng"), 'N', 5, 0},
            {QStringLiteral("Cantidad"), 'N', 8, 3}, {QStringLiteral("Unidad"), 'C', 16, 0},
            {QStringLiteral("Unidadb"), 'C', 16, 0}, {QStringLiteral("PesoUnit"), 'N', 8, 3},
            {QStringLiteral("PorComes"), 'N', 8, 3}, {QStringLiteral("PesoNeto"), 'N', 10, 3},
            {QStringLiteral("Platillo"), 'C', 70, 0}};
}

QString comparableUnit(const QString& unit) {
    qsizetype end = unit.size();
    // Only trailing spaces are stripped: "Taza  " gives "taza", while " Taza" keeps its leading
    // space and gives " taza".
    while (end > 0 && unit.at(end - 1) == u' ')
        --end;
    return unit.left(end).toLower();
}

}  // namespace vitaplena::foodline
