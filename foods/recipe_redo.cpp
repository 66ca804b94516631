#include "foods/recipe_redo.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "foods/order_kept.h"
#include "foods/recipe_lines.h"
#include "foods/recipe_save_steps.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// The recipe as stored, its lines read under the locks just taken.
RecipeDraft storedDraft(const RecipeTables& tables, uint32_t masterRecno) {
    // No foods tables: the stored lines as they stand, whatever the foods hold now.
    StoredRecipe stored = loadRecipe(tables.master, masterRecno, tables.lines, {});
    return {stored.number,           masterRecno,     std::move(stored.name),
            double(stored.portions), stored.cocinado, std::move(stored.lines)};
}

// The keys of the foods a recipe's first 20 lines count.
std::set<double> keysUsed(xbase::Table& lines, uint32_t number) {
    std::set<double> keys;
    lines.seek(xbase::Value::character(recipeKey(number)), true);
    for (int n = 1; n <= kRecipeRows && !lines.eof() && lines.getNumber("RIRECETA") == number;
         ++n, lines.skip())
        keys.insert(lines.getNumber("RICVEING"));
    return keys;
}

}  // namespace

RedoOutcome redoRecipe(const RecipeTables& tables, uint32_t number) {
    const OrderKept personalOrder(tables.personal);
    tables.personal.setOrder("CLAVE");
    RecipeSaveLocks locks(tables);
    RecipeDraft recipe;
    recipe.number = number;
    StoredRecipeRows rows;
    try {
        rows = lockStoredRows(tables, recipe, locks);
    } catch (const RecipeTableInUse&) {
        return RedoOutcome::Busy;
    } catch (const RecipeSaveError&) {
        return RedoOutcome::Gone;
    }
    recipe = storedDraft(tables, rows.master);
    const PreparedRecipe prepared = prepareRecipe(tables, recipe);
    // The reading and the computing moved both tables: back to the rows locked.
    tables.master.goTo(rows.master);
    if (rows.mirror) {
        tables.personal.goTo(*rows.mirror);
    } else {
        try {
            appendMirror(tables, number, locks);
        } catch (const RecipeTableInUse&) {
            return RedoOutcome::Busy;
        }
    }
    writeRecipeValues(tables, recipe, prepared);
    locks.release();
    return RedoOutcome::Done;
}

std::vector<uint32_t> recipesInRedoOrder(xbase::Table& lines,
                                         const std::vector<uint32_t>& numbers) {
    const OrderKept order(lines);
    lines.setOrder("RECETA");
    std::vector<std::pair<uint32_t, std::set<double>>> waiting;
    for (uint32_t number : numbers)
        waiting.emplace_back(number, keysUsed(lines, number));
    std::vector<uint32_t> ordered;
    // A recipe is ready when no recipe still waiting is among its foods.
    const auto ready = [&waiting](const std::pair<uint32_t, std::set<double>>& recipe) {
        return std::none_of(waiting.begin(), waiting.end(), [&recipe](const auto& other) {
            return other.first != recipe.first && recipe.second.count(double(other.first)) > 0;
        });
    };
    while (!waiting.empty()) {
        auto next = std::find_if(waiting.begin(), waiting.end(), ready);
        // Recipes that count each other round: the first given goes first.
        if (next == waiting.end()) next = waiting.begin();
        ordered.push_back(next->first);
        waiting.erase(next);
    }
    return ordered;
}

}  // namespace vitaplena
