#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "store/app_context.h"

namespace xbase {
class Table;
}

// What the personal-food catalogue writes by itself when the user accepts a
// cell: the gross and net grams from the unit's factors, and the food-group
// equivalents from the group and its key nutrient. Positions are 1-based, as
// the foods layout numbers them (Personal.DBF and the shipped foods alike).
namespace vitaplena::personalfood {

inline constexpr int kClave = 2;
inline constexpr int kNombre = 3;
inline constexpr int kCantidad = 5;
inline constexpr int kUnidad = 6;
inline constexpr int kPesoUnit = 7;
inline constexpr int kPorComes = 8;
inline constexpr int kPesoBruto = 9;
inline constexpr int kPesoNeto = 10;
inline constexpr int kGrupo = 45;
// The position of the group's key nutrient, as text right-aligned in 3.
inline constexpr int kElemento = 46;
inline constexpr int kCantProd = 47;
inline constexpr int kCant1Eq = 48;
inline constexpr int kNumEq100g = 49;
inline constexpr int kFirstEquivalents = 50;
inline constexpr int kLastEquivalents = 61;

// The value at a position of the row being edited: a number as a double, a
// text as a QString (trailing blanks as stored), a logical as a bool.
using RowReader = std::function<QVariant(int position)>;

// One value the catalogue writes besides the accepted cell.
struct FieldWrite {
    int position = 0;
    QVariant value;

    bool operator==(const FieldWrite&) const = default;
};

// The writes that follow accepting typed in the cell of position, over the
// row as it stood before, in the order to write them; empty when the cell
// derives nothing:
// - quantity (5), unit weight (7) or edible fraction (8): typed (VALORF)
//   replaces that factor; 9 := Round(q x w, 3), 10 := Round(q x w x f, 3).
// - the group (45), or the position that 46 names (the key nutrient): the
//   group's rule from groups, found by exact name (trailing blanks aside; an
//   empty or unknown group derives nothing). 46 := the rule's nutrient
//   position as text of width 3; then, for a group counted in equivalents,
//   47 := the key nutrient's grams per 100 g (the row's own on a group
//   change, the typed amount on a nutrient edit, 0 included), 48 := the
//   grams of one equivalent, 49 and the group's equivalents :=
//   Round(47 / 48, 2). A group change also clears the equivalents of every
//   other group (50-61), so a food counts in its one group only; choosing
//   "Libre" (no equivalents) clears 47-49 and every equivalent.
std::vector<FieldWrite> derivations(const RowReader& row, int position, const QVariant& typed,
                                    const std::vector<GroupEquivalent>& groups);

// The largest value of the weighing factor at position (quantity 5, unit
// weight 7 or edible fraction 8), in its field's decimals and no larger than
// its field keeps, whose gross and net grams (9 and 10, as derivations
// weighs them) with the record's other two factors fit their fields: the
// bound a refusal names when a typed factor makes them too wide. 0 when none
// but 0 does. REQUIRES: table stands on the row; position is one of the three.
double largestFactor(const xbase::Table& table, int position);

// The current record of table as a RowReader: reads it afresh at each call;
// a position the table lacks reads as no value.
// REQUIRES: table outlives the reader and stands on the row.
RowReader tableRow(const xbase::Table& table);

// Writes each value into the current record of table (texts as UTF-8).
// Every value is checked against its field first: a number wider than its
// field throws xbase::Error Overflow, a value of the wrong kind Type, with
// nothing written. REQUIRES: what xbase::Table::put does (the record's lock
// in a shared open).
void write(xbase::Table& table, const std::vector<FieldWrite>& writes);

}  // namespace vitaplena::personalfood
