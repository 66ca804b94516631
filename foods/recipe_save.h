#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "controls/barrayserver.h"
#include "foods/ingredient_number.h"

namespace xbase {
class Table;
}

// Storing a recipe from the editor: its master row with the values per
// portion, its mirror in the personal foods (one portion as the unit, values
// per 100 g, under the recipe's number as food key) and its lines.
namespace vitaplena {

// A save refused with no table changed (but for a number drawn, which stays
// used), and the Spanish message that tells the user why.
class RecipeSaveError : public std::runtime_error {
  public:
    explicit RecipeSaveError(QString message);

    const QString& message() const { return message_; }

  private:
    QString message_;
};

// The shared servers a save works on, each opened shared and writable
// (read-only for foods), with deleted rows hidden as the program runs.
struct RecipeTables {
    xbase::Table& master;    // "VpRecetasMast.Dbf", tag NUMERO
    xbase::Table& lines;     // "VpRecetasIng.Dbf", tag RECETA
    xbase::Table& personal;  // "Personal.DBF", tag CLAVE
    xbase::Table& foods;     // "VpIngreds.Dbf", tag CLAVE
    xbase::Table& settings;  // "Vitaplena.DBF", counter NUMINGRED
};

// What the editor holds of a recipe.
struct RecipeDraft {
    uint32_t number = 0;       // 0 while the recipe was never stored
    uint32_t masterRecno = 0;  // the master row it was loaded from or stored in
    QString name;
    double portions = 0;  // taken as a whole number
    QString cocinado;     // "Cocinado" (cooking losses apply) or "Crudo"
    // The editor's rows (recipe_lines.h); only the first 20 are read.
    std::vector<BARRAYSERVER::Row> lines;
};

// Stores recipe, in this order:
// - computes and checks everything: the portions above 0 as a whole number;
//   CALCULADATOS over the rows (a unit without a weight refuses the save
//   with its message); some grams (else "Debe de anotar al menos un
//   ingrediente"); the cooking losses when cocinado, trimmed, is "Cocinado";
//   every number fits its field (else a message naming the value);
// - takes every lock: for a stored recipe its master row (found by
//   masterRecno, else by its number; a row no longer there refuses the save),
//   its mirror row, the line table; a mirror that is missing is appended
//   again under the recipe's key once the line table is held. For a new
//   recipe the line table, then the next NUMINGRED, then a master row and a
//   mirror row appended (a failed mirror append deletes the master row);
//   the save's note naming the recipe (store/save_note.h) is written in the
//   tables' folder once the number is known and before the first row is
//   appended or written, and removed once the save has ended; an engine
//   error on the way leaves it for the next start;
// - writes and commits the lines: row by row, a row with a food and a
//   quantity is written over the line stored under its Orden2 (appended
//   when there is none) with RIORDEN its Orden, and its Orden2 becomes its
//   Orden, so the lines close up to 1, 2, 3...; a row with a food and
//   quantity 0 deletes that line; stored lines the rows do not name (past
//   the twentieth) stay as they are;
// - then writes and commits the master row, then the mirror row, so that a
//   save cut short lists no recipe without its lines (a mirror it lost is
//   appended again by the next save);
// - releases the locks.
// On success recipe.number, masterRecno and the rows' Orden2 are updated.
// Throws RecipeSaveError with no table changed when a check fails or a lock
// or number cannot be had within the lock wait (a number drawn stays used; a
// master row appended for a mirror that could not be is deleted); every
// lock taken is released and the tables are back in their own orders.
// Throws xbase::Error when a file cannot be read or written.
void saveRecipe(const RecipeTables& tables, RecipeDraft& recipe);

}  // namespace vitaplena
