#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "controls/barrayserver.h"
#include "foods/recipe_save.h"
#include "foods/recipe_values.h"

// The steps saveRecipe is made of that the redo of a save cut short
// (recipe_redo.h) takes as well, so that both compute, lock and write alike.
namespace vitaplena {

// A lock of a save that another holder keeps past the lock wait: a refusal
// like any other for the user, but one that goes away by itself.
class RecipeTableInUse : public RecipeSaveError {
  public:
    using RecipeSaveError::RecipeSaveError;
};

// The values a save writes, computed and checked before anything is written.
struct PreparedRecipe {
    std::vector<BARRAYSERVER::Row> rows;  // the first 20
    std::vector<StoredNumber> master;
    std::vector<StoredNumber> mirror;
};

// The values of recipe's portions, first 20 rows and cooking, each checked
// to fit its field, as saveRecipe computes them. Throws RecipeSaveError when
// a check fails. Moves the record positions of the foods tables.
PreparedRecipe prepareRecipe(const RecipeTables& tables, const RecipeDraft& recipe);

// Every lock a save takes, each released on every way out unless this
// handle held it before. The lock and append calls throw RecipeTableInUse
// when another holder keeps what they need past the lock wait.
class RecipeSaveLocks {
  public:
    explicit RecipeSaveLocks(const RecipeTables& tables) : tables_(tables) {}
    ~RecipeSaveLocks();
    RecipeSaveLocks(const RecipeSaveLocks&) = delete;
    RecipeSaveLocks& operator=(const RecipeSaveLocks&) = delete;

    void lockMasterRow(uint32_t recno);
    void lockMirrorRow(uint32_t recno);
    void lockLines();
    // A new row of the table, current and locked.
    uint32_t appendMaster();
    uint32_t appendMirror();
    // The master row appended by this save taken back, written deleted.
    void dropAppendedMaster();
    void release();

  private:
    const RecipeTables& tables_;
    std::optional<uint32_t> masterRow_;
    std::optional<uint32_t> mirrorRow_;
    bool linesLocked_ = false;
};

// The rows of a stored recipe, locked.
struct StoredRecipeRows {
    uint32_t master = 0;
    std::optional<uint32_t> mirror;  // none when the personal foods lost it
};

// Locks stored recipe's master row (found as saveRecipe finds it), its
// mirror row when the personal foods hold one, then the line table. Throws
// RecipeSaveError when the master row is gone. REQUIRES: the personal foods
// on their tag CLAVE.
StoredRecipeRows lockStoredRows(const RecipeTables& tables, const RecipeDraft& recipe,
                                RecipeSaveLocks& locks);

// A mirror row for recipe number appended, current and locked, keyed but
// blank until writeRecipeValues commits it.
void appendMirror(const RecipeTables& tables, uint32_t number, RecipeSaveLocks& locks);

// Writes and commits the master row the master stands on (name, cooking,
// prepared.master), then the mirror row the personal foods stand on (name,
// "porción", prepared.mirror).
void writeRecipeValues(const RecipeTables& tables, const RecipeDraft& recipe,
                       const PreparedRecipe& prepared);

}  // namespace vitaplena
