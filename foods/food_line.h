#pragma once

#include <QString>
#include <vector>

#include "controls/barrayserver.h"

// The rows of the food grids (a recall's meals, a recipe, a menu's meals) as
// the nutrient totals and the net-weight rule read them. A row is a
// BARRAYSERVER::Row; positions below are 1-based, as the grids number them,
// and every grid keeps positions 4 to 10 in this order:
//   4 CveIng (food key), 5 Cantidad, 6 Unidad (the line's unit),
//   7 Unidadb (the food's own unit), 8 PesoUnit (grams per own unit),
//   9 PorComes (edible fraction), 10 PesoNeto (net grams).
// A recall's row has eleven fields: "Fecha" D8, "Tiempo" N1, "Posicion" N2,
// then the seven above and "Platillo" C70 (the food's name); a recipe's has a
// twelfth, "Orden2" N2.
namespace vitaplena::foodline {

inline constexpr int kFecha = 1;
inline constexpr int kTiempo = 2;
inline constexpr int kPosicion = 3;
inline constexpr int kCveIng = 4;
inline constexpr int kCantidad = 5;
inline constexpr int kUnidad = 6;
inline constexpr int kUnidadb = 7;
inline constexpr int kPesoUnit = 8;
inline constexpr int kPorComes = 9;
inline constexpr int kPesoNeto = 10;
inline constexpr int kPlatillo = 11;
// A recipe row's twelfth field; CALCULADATOS1 with selector 1 reads the
// food's own unit here.
inline constexpr int kOrden2 = 12;

// The value at a 1-based position; an invalid QVariant past the row's end.
QVariant at(const BARRAYSERVER::Row& row, int position);
// Writes the value at a 1-based position. REQUIRES: the row has it.
void put(BARRAYSERVER::Row& row, int position, const QVariant& value);

// A row a save stores: it has a food and a quantity.
bool storesLine(const BARRAYSERVER::Row& row);

// The eleven fields of a recall meal's row, in order (see above).
std::vector<ArrayField> recallLineFields();

// A unit as the rules compare it: trailing blanks removed (leading ones
// kept), lower case.
QString comparableUnit(const QString& unit);

}  // namespace vitaplena::foodline
