// Saving a recipe of 20 ingredients over the shipped foods (about 8,000 of
// them), as the recipe editor's "Guardar" does: the totals, every value
// checked, the locks, the master and mirror rows, twenty lines, and one
// durable commit per table. Run outside the tests:
//   bench_recipe_save [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/qt_bench_main.h"
#include "bench/record_folder.h"
#include "foods/food_line.h"
#include "foods/recipe_lines.h"
#include "foods/recipe_save.h"
#include "store/shared_open.h"
#include "xbase/table.h"

namespace {

using vitaplena::BARRAYSERVER;

const std::string& folder() {
    static const std::string path = vitaplena::bench::scratchFolder("bench_recipe_save");
    return path;
}

// The five servers as the program opens them: shared, durable commits.
struct Servers {
    std::unique_ptr<xbase::Table> master =
        vitaplena::openSharedTable(folder(), "VpRecetasMast.Dbf");
    std::unique_ptr<xbase::Table> lines = vitaplena::openSharedTable(folder(), "VpRecetasIng.Dbf");
    std::unique_ptr<xbase::Table> personal = vitaplena::openSharedTable(folder(), "Personal.DBF");
    std::unique_ptr<xbase::Table> foods = vitaplena::openSharedTable(folder(), "VpIngreds.Dbf");
    std::unique_ptr<xbase::Table> settings = vitaplena::openSharedTable(folder(), "Vitaplena.DBF");

    vitaplena::RecipeTables tables() { return {*master, *lines, *personal, *foods, *settings}; }
};

// Twenty foods spread over the table, each in grams.
vitaplena::RecipeDraft twentyIngredients(xbase::Table& foods) {
    vitaplena::RecipeDraft recipe;
    recipe.name = QStringLiteral("Guiso de prueba");
    recipe.portions = 4;
    recipe.cocinado = QStringLiteral("Cocinado");
    recipe.lines = vitaplena::blankRecipeLines();
    const uint32_t stride = std::max<uint32_t>(foods.recCount() / 20, 1);
    for (int n = 1; n <= vitaplena::kRecipeRows; ++n) {
        foods.goTo(std::min<uint32_t>((n - 1) * stride + 1, foods.recCount()));
        BARRAYSERVER::Row& row = recipe.lines[n - 1];
        vitaplena::foodline::put(row, vitaplena::foodline::kCveIng, foods.getNumber("CLAVE"));
        vitaplena::foodline::put(row, vitaplena::foodline::kCantidad, 50.0);
        vitaplena::foodline::put(row, vitaplena::foodline::kUnidad, QStringLiteral("g"));
        vitaplena::foodline::put(row, vitaplena::foodline::kUnidadb,
                                 QString::fromStdString(foods.getText("U_INDIV")));
    }
    return recipe;
}

// A stored recipe saved again with one quantity changed, so every save writes.
void SaveOfAStoredTwentyIngredientRecipe(benchmark::State& state) {
    vitaplena::bench::makeRecordFolder(folder());
    Servers servers;
    vitaplena::RecipeDraft recipe = twentyIngredients(*servers.foods);
    vitaplena::saveRecipe(servers.tables(), recipe);
    double quantity = 50;
    for (auto _ : state) {
        quantity = quantity == 50 ? 60 : 50;
        vitaplena::foodline::put(recipe.lines[0], vitaplena::foodline::kCantidad, quantity);
        vitaplena::saveRecipe(servers.tables(), recipe);
    }
}
BENCHMARK(SaveOfAStoredTwentyIngredientRecipe)->Unit(benchmark::kMillisecond);

// A new recipe each time: a number drawn, two rows and twenty lines appended.
void SaveOfANewTwentyIngredientRecipe(benchmark::State& state) {
    vitaplena::bench::makeRecordFolder(folder());
    Servers servers;
    const vitaplena::RecipeDraft model = twentyIngredients(*servers.foods);
    for (auto _ : state) {
        vitaplena::RecipeDraft recipe = model;
        vitaplena::saveRecipe(servers.tables(), recipe);
    }
}
BENCHMARK(SaveOfANewTwentyIngredientRecipe)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
    return vitaplena::bench::runBenchmarks(argc, argv, folder());
}
