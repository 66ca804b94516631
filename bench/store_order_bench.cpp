// The weekly store order's list rebuilt over the shipped foods (about 8,000
// of them), for a programme of seven different daily menus of six meals of
// twenty lines each, a tenth of them recipes of eight ingredients: the day
// rows and menu lines read, both list tables held alone, the programme's old
// rows deleted and the table packed, every line scaled and added.
// Run outside the tests:
//   bench_store_order [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <string>

#include "bench/qt_bench_main.h"
#include "bench/record_folder.h"
#include "foods/shopping_list.h"
#include "store/creators.h"
#include "store/shared_open.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace {

constexpr double kProgramme = 3;
constexpr int kDays = 7;
constexpr int kMeals = 6;
constexpr int kLines = 20;
constexpr int kRecipes = 4;
constexpr double kFirstRecipe = 20900;

const std::string& folder() {
    static const std::string path = vitaplena::bench::scratchFolder("bench_store_order");
    return path;
}

void createMissing(const char* file, void (*create)(const std::string&)) {
    if (!xbase::pathExists(folder(), file)) create(folder());
}

// Recipe r: a "Personal.DBF" row of 2 portions of 300 g and eight foods.
void addRecipes(xbase::Table& foods) {
    auto personal = vitaplena::openSharedTable(folder(), "Personal.DBF");
    auto master = vitaplena::openSharedTable(folder(), "VpRecetasMast.Dbf");
    auto lines = vitaplena::openSharedTable(folder(), "VpRecetasIng.Dbf");
    for (int r = 0; r < kRecipes; ++r) {
        const double number = kFirstRecipe + r;
        personal->append();
        personal->put(size_t{1}, xbase::Value::numeric(number));
        personal->putString(personal->field(2).name, "Receta " + std::to_string(r));
        personal->putString(personal->field(5).name, "porción");
        personal->put(size_t{6}, xbase::Value::numeric(300));
        personal->commit();
        master->append();
        master->putNumber("Campo01", number);
        master->putNumber("Campo07", 2);
        master->commit();
        for (int i = 0; i < 8; ++i) {
            foods.goTo(uint32_t(1 + (r * 8 + i) * 37) % foods.recCount() + 1);
            lines->append();
            lines->putNumber("RIRECETA", number);
            lines->putNumber("RIORDEN", i + 1);
            lines->putNumber("RICVEING", foods.getNumber("CLAVE"));
            lines->putNumber("RICANTIDAD", 50);
            lines->putString("RIUNIDAD", "g");
            lines->commit();
        }
    }
    personal->unlockAll();
    master->unlockAll();
    lines->unlockAll();
}

// Seven menus, each with its own foods spread over the table; every tenth
// line a recipe by the portion, the others alternately in grams and in the
// food's own unit.
void addProgramme(xbase::Table& foods) {
    auto detail = vitaplena::openSharedTable(folder(), "MenuDetail.DBF");
    auto days = vitaplena::openSharedTable(folder(), "VpSAMSemana.dbf");
    const uint32_t stride = std::max<uint32_t>(foods.recCount() / (kDays * kMeals * kLines), 1);
    uint32_t n = 0;
    for (int day = 1; day <= kDays; ++day) {
        days->append();
        days->putNumber("SEMANA", kProgramme);
        days->putNumber("DIA", day);
        days->putNumber("MENU", day);
        days->commit();
        for (int meal = 1; meal <= kMeals; ++meal) {
            for (int line = 1; line <= kLines; ++line, ++n) {
                foods.goTo(std::min<uint32_t>(n * stride + 1, foods.recCount()));
                const bool recipe = n % 10 == 0;
                detail->append();
                detail->putNumber("NUMERO", day);
                detail->putNumber("COMIDA", meal);
                detail->putNumber("ORDEN", line);
                detail->putNumber("CLAVE",
                                  recipe ? kFirstRecipe + n % kRecipes : foods.getNumber("CLAVE"));
                detail->putNumber("CANTIDAD", recipe ? 1 : 30);
                detail->putString("UNIDAD", recipe       ? "porción"
                                            : n % 2 == 0 ? "g"
                                                         : foods.getText("U_INDIV"));
                detail->commit();
            }
        }
    }
    detail->unlockAll();
    days->unlockAll();
}

void makeProgrammeFolder() {
    vitaplena::bench::makeRecordFolder(folder());
    createMissing("MenuDetail.DBF", vitaplena::CREATE_MENUDETAIL);
    createMissing("VpSAMSemana.dbf", vitaplena::CREATE_VPSAMSEMANA);
    createMissing("VpRecetasMast.Dbf", vitaplena::CREATE_VPRECETASMAST);
    createMissing("VpRecetasIng.Dbf", vitaplena::CREATE_VPRECETASING);
    createMissing("SemanaIngs.DBF", [](const std::string& d) {
        vitaplena::CREATE_MENUINGS(d, vitaplena::kWeeklyListBase);
    });
    createMissing("SemanaIngCtl.DBF", [](const std::string& d) {
        vitaplena::CREATE_MENUINGCTL(d, vitaplena::kWeeklyListControlBase);
    });
    xbase::Table::setHideDeleted(true);
    auto foods = vitaplena::openSharedTable(folder(), "VpIngreds.Dbf");
    foods->setOrder(size_t{0});
    addRecipes(*foods);
    addProgramme(*foods);
}

void StoreOrderOfASevenDayProgramme(benchmark::State& state) {
    makeProgrammeFolder();
    const std::vector<vitaplena::MenuMeal> diners{
        {QStringLiteral("Desayuno"), 30, 1}, {QStringLiteral("Colación"), 12, 2},
        {QStringLiteral("Comida"), 30, 3},   {QStringLiteral("Merienda"), 12, 4},
        {QStringLiteral("Cena"), 25, 5},     {QStringLiteral("Recena"), 5, 6}};
    size_t rows = 0;
    for (auto _ : state) {
        vitaplena::ShoppingListRequest request;
        request.dir = folder();
        request.listBase = vitaplena::kWeeklyListBase;
        request.controlBase = vitaplena::kWeeklyListControlBase;
        request.owner = kProgramme;
        request.lines = vitaplena::weeklyShoppingLines(folder(), kProgramme);
        request.diners = diners;
        request.now = vitaplena::currentListStamp();
        rows = request.lines.size();
        if (vitaplena::buildShoppingList(request) != vitaplena::ShoppingListOutcome::Built)
            state.SkipWithError("the list could not be built");
    }
    state.counters["lines"] = double(rows);
}
BENCHMARK(StoreOrderOfASevenDayProgramme)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vitaplena::bench::runBenchmarks(argc, argv, folder());
}
