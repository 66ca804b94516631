// The daily menu's summary and save over the shipped foods (about 8,000 of
// them), for a menu of six meals of twenty lines each: the summary as the
// "Resumen" page recomputes it from every grid, and the save as "&Guardar"
// does it (every meal's totals and every value checked, both tables locked,
// seven master rows and 120 lines written, one durable commit per table).
// Run outside the tests:
//   bench_menu [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/qt_bench_main.h"
#include "bench/record_folder.h"
#include "foods/food_line.h"
#include "foods/menu_load.h"
#include "foods/menu_save.h"
#include "foods/menu_summary.h"
#include "store/creators.h"
#include "store/shared_open.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace {

using vitaplena::BARRAYSERVER;

const std::string& folder() {
    static const std::string path = vitaplena::bench::scratchFolder("bench_menu");
    return path;
}

const QStringList kMeals = {QStringLiteral("Desayuno"), QStringLiteral("Colación"),
                            QStringLiteral("Comida"),   QStringLiteral("Merienda"),
                            QStringLiteral("Cena"),     QStringLiteral("Recena")};

// A data folder with the menu tables start-up adds to the record's.
void makeMenuFolder() {
    vitaplena::bench::makeRecordFolder(folder());
    if (!xbase::pathExists(folder(), "MenuMaster.DBF")) vitaplena::CREATE_MENUMASTER(folder());
    if (!xbase::pathExists(folder(), "MenuDetail.DBF")) vitaplena::CREATE_MENUDETAIL(folder());
}

// The five servers as the menu window opens them: shared, durable commits,
// deleted rows hidden.
struct Servers {
    Servers() { xbase::Table::setHideDeleted(true); }

    std::unique_ptr<xbase::Table> master = vitaplena::openSharedTable(folder(), "MenuMaster.DBF");
    std::unique_ptr<xbase::Table> detail = vitaplena::openSharedTable(folder(), "MenuDetail.DBF");
    std::unique_ptr<xbase::Table> foods = vitaplena::openSharedTable(folder(), "VpIngreds.Dbf");
    std::unique_ptr<xbase::Table> personal = vitaplena::openSharedTable(folder(), "Personal.DBF");
    std::unique_ptr<xbase::Table> settings = vitaplena::openSharedTable(folder(), "Vitaplena.DBF");

    vitaplena::MenuTables tables() { return {*master, *detail, *foods, *personal, *settings}; }
};

// Six meals of twenty foods each, spread over the table, each in grams.
vitaplena::DailyMenu sixFullMeals(xbase::Table& foods) {
    vitaplena::DailyMenu menu = vitaplena::newMenu(kMeals).menu;
    menu.name = QStringLiteral("Menú de prueba");
    menu.diners = 30;
    const uint32_t lines = uint32_t(kMeals.size()) * vitaplena::kMenuMealRows;
    const uint32_t stride = std::max<uint32_t>(foods.recCount() / lines, 1);
    uint32_t n = 0;
    for (std::vector<BARRAYSERVER::Row>& meal : menu.meals) {
        for (BARRAYSERVER::Row& row : meal) {
            foods.goTo(std::min<uint32_t>(n++ * stride + 1, foods.recCount()));
            vitaplena::foodline::put(row, vitaplena::foodline::kCveIng, foods.getNumber("CLAVE"));
            vitaplena::foodline::put(row, vitaplena::foodline::kCantidad, 30.0);
            vitaplena::foodline::put(row, vitaplena::foodline::kUnidad, QStringLiteral("g"));
            vitaplena::foodline::put(row, vitaplena::foodline::kUnidadb,
                                     QString::fromStdString(foods.getText("U_INDIV")));
        }
    }
    return menu;
}

void SummaryOfSixMealsOfTwentyLines(benchmark::State& state) {
    makeMenuFolder();
    Servers servers;
    const vitaplena::DailyMenu menu = sixFullMeals(*servers.foods);
    vitaplena::MenuSummary summary;
    for (auto _ : state) {
        const auto failure =
            summary.recompute(*servers.foods, *servers.personal, menu.meals, kMeals);
        benchmark::DoNotOptimize(failure);
    }
}
BENCHMARK(SummaryOfSixMealsOfTwentyLines)->Unit(benchmark::kMillisecond);

// A stored menu saved again with one quantity changed, so every save writes.
void SaveOfAStoredSixMealMenu(benchmark::State& state) {
    makeMenuFolder();
    Servers servers;
    vitaplena::DailyMenu menu = sixFullMeals(*servers.foods);
    vitaplena::saveMenu(servers.tables(), menu, kMeals, vitaplena::saveStampNow());
    double quantity = 30;
    for (auto _ : state) {
        quantity = quantity == 30 ? 40 : 30;
        vitaplena::foodline::put(menu.meals[0][0], vitaplena::foodline::kCantidad, quantity);
        vitaplena::saveMenu(servers.tables(), menu, kMeals, vitaplena::saveStampNow());
    }
}
BENCHMARK(SaveOfAStoredSixMealMenu)->Unit(benchmark::kMillisecond);

// A new menu each time: a number drawn, seven rows and 120 lines appended.
void SaveOfANewSixMealMenu(benchmark::State& state) {
    makeMenuFolder();
    Servers servers;
    const vitaplena::DailyMenu model = sixFullMeals(*servers.foods);
    for (auto _ : state) {
        vitaplena::DailyMenu menu = model;
        vitaplena::saveMenu(servers.tables(), menu, kMeals, vitaplena::saveStampNow());
    }
}
BENCHMARK(SaveOfANewSixMealMenu)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    return vitaplena::bench::runBenchmarks(argc, argv, folder());
}
