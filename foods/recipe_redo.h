#pragma once

#include <cstdint>
#include <vector>

#include "foods/recipe_save.h"
#include "foods/redo_outcome.h"

namespace xbase {
class Table;
}

// Making a stored recipe's values, and its copy among the personal foods,
// agree with its stored lines again, after a save that was cut short left
// the new lines beside the old values.
namespace vitaplena {

// Stored recipe number:
// - takes the save's locks: its master row, its copy's row when there is
//   one, the line table whole (Busy when one is held elsewhere);
// - Gone when no master row holds the number (a new recipe cut before its
//   master was written was never listed);
// - computes and checks the values per portion from its first 20 stored
//   lines in their order, its stored portions and, when stored "Cocinado",
//   the cooking losses, as saveRecipe does;
// - writes them into the master row, then the copy (appended again when
//   the personal foods lost it); the lines, the name and the cooking stay.
// Foods or recipes that count the copy are not recomputed. Running it again
// writes the same values. Throws RecipeSaveError, with nothing written,
// when a check fails (portions, a unit without a weight, no grams, a value
// too wide); xbase::Error when a file cannot be read or written. The tables
// are back in their own orders on every way out.
RedoOutcome redoRecipe(const RecipeTables& tables, uint32_t number);

// numbers in the order to redo them: a recipe whose stored lines (its first
// 20) count another's copy comes after that one; otherwise, and among
// recipes that count each other round, the order given stays. lines:
// "VpRecetasIng.Dbf", back in its own order afterwards.
std::vector<uint32_t> recipesInRedoOrder(xbase::Table& lines, const std::vector<uint32_t>& numbers);

}  // namespace vitaplena
