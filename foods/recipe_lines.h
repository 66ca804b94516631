#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/barrayserver.h"
#include "foods/food_rows.h"

namespace xbase {
class Table;
}

// A recipe's ingredient lines as the recipe editor holds them: twenty rows of
// the food-line layout (food_line.h) with a twelfth field, Orden2, the order
// number of the stored line a row came from.
namespace vitaplena {

// The rows of one recipe grid.
inline constexpr int kRecipeRows = 20;

// The twelve fields of a recipe row: "Receta" N7, "Tiempo" N1, "Orden" N2,
// "CveIng" N5, "Cantidad" N8.3, "Unidad" C16, "Unidadb" C16, "PesoUnit"
// N8.3, "PorComes" N8.3, "PesoNeto" N10.3, "Platillo" C70, "Orden2" N2.
std::vector<ArrayField> recipeLineFields();

// Blank row n (1 to 20): 0, 0, n, 0, 0, "", "", 0, 0, 0, "", n.
BARRAYSERVER::Row blankRecipeLine(int n);
// Blank rows 1 to 20.
std::vector<BARRAYSERVER::Row> blankRecipeLines();

// A stored recipe as the editor shows it.
struct StoredRecipe {
    uint32_t number = 0;  // Campo01 of the master
    QString name;         // Campo03 without its trailing blanks
    uint32_t portions = 0;
    QString cocinado;  // Campo22 without its trailing blanks
    std::vector<BARRAYSERVER::Row> lines;
    // Opening weighed some line to other net grams than it stored: the
    // recipe is to be saved again.
    bool reweighed = false;
};

// The recipe's part of a line's key in the tag RECETA: its number in 7
// digits. Throws xbase::Error (Overflow) for a number too wide.
std::string recipeKey(uint32_t number);

// The recipe of row recno of the master ("VpRecetasMast.Dbf") with its lines
// from lines ("VpRecetasIng.Dbf", read in its order RECETA, by ascending
// RIORDEN): line n of the recipe fills row n (Orden n, Orden2 its RIORDEN,
// Tiempo its RIPROCESO, Receta the recipe number), so gaps in the stored order
// close up; only the first 20 lines are read, the other rows stay blank. A
// row's name (Platillo) is that of its food's row in foods (FoodRows),
// empty when there is none. A line whose food foods holds is weighed by its
// row as it is now (reweighStoredLine), its quantity and unit as stored, and
// reweighed tells whether that changed any line's net grams; a line of a
// food foods lacks keeps what was stored, and so does every line, unnamed,
// when foods is nullopt (the lines as stored). Every table is back in its
// own order afterwards; record positions move. Throws xbase::Error when a
// table cannot be read.
StoredRecipe loadRecipe(xbase::Table& master, uint32_t recno, xbase::Table& lines,
                        std::optional<FoodTables> foods);

// The quantity a text writes: the sum of its blank-separated terms, each a
// number or a fraction a/b ("1 1/2" is 1.5), rounded to 3 decimals; 0 for an
// empty text. A term that is no number reads as Val reads it; a fraction over
// 0 adds nothing.
double FCANTIDAD(const QString& text);

// A quantity as a cook writes it: its whole part, a blank, then the fraction
// its fractional part (rounded to 3 decimals) stands for: 1/8, 1/4, 1/3, 3/8,
// 1/2, 5/8, 2/3, 3/4 or 7/8 ("1 1/2"); nothing after the blank when there is
// no fractional part ("2 "); any other fractional part gives the number with
// 3 decimals instead ("1.200").
QString FCANTCARACTER(double quantity);

}  // namespace vitaplena
