/*
 * Builds the data folders the save tests run on. makeFolder creates the directory and the
 * ingredients table, then adds one of two sets of tables. A recall gets the record tables and the
 * cases' patient. Every other item gets the foods tables, and a menu also gets its meal times.
 * Finally it appends the cases' three foods to the foods file.
 */
#include "tests/saves/save_folders.h"

#include <filesystem>

#include "foods/meal_times.h"
#include "store/creators.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/datafolder.h"

namespace vitaplena::saves {
namespace {

namespace fs = std::filesystem;

// The tables of the foods' saves: menus, recipes, programmes, the personal
// foods and the settings.
void addFoodsTables(const std::string& dir) {
    // Each macro makes one table in dir; the menu, recipe and programme saves all get this same
    // set.
    CREATE_PERSONAL(dir);
    CREATE_VITAPLENA(dir);
    CREATE_MENUMASTER(dir);
    CREATE_MENUDETAIL(dir);
    CREATE_VPRECETASMAST(dir);
    CREATE_VPRECETASING(dir);
    CREATE_VPSEMANA(dir);
    CREATE_VPSAMSEMANA(dir);
}

// The meal times a menu is divided into, as the menu window titles them.
void addMealTimes(const std::string& dir) {
    CREATE_COMIDAS(dir);
    auto meals = openMealTimes(dir);
    const QStringList titles = menuTitles();
    // The first title goes into the row the open table is already on, without appendMeal, which is
    // why the loop below starts at 1.
    meals->putString("Comida", titles.front().toStdString());
    meals->commit();
    for (qsizetype i = 1; i < titles.size(); ++i) {
        // Each later title gets a new row of its own, so the table ends with one row per menu
        // title, in their order.
        appendMeal(*meals);
        meals->putString("Comida", titles[i].toStdString());
        meals->commit();
    }
    meals->close();
}

// The tables the record window opens, and the cases' patient.
void addRecordTables(const std::string& dir) {
    CREABASES(dir);
    testing::shipRecommendations(dir, 3);
    testing::shipIntakeTable(dir);
    for (const std::string& file : testing::shippedStandIns())
        testing::writeStandIn(dir, file);
    // One patient row, numbered kPatient, whose surname is the recall's item name; the recall
    // cases look it up by that number.
    auto patients = testing::openTable(dir, "Pacientes.DBF");
    patients->append();
    patients->putNumber("NUMERO", kPatient);
    patients->putString("APELLIDOS", itemName(Item::Recall).toStdString());
    patients->commit();
    patients->close();
}

}  // namespace

void makeFolder(const std::string& dir, Item item) {
    fs::create_directories(dir);
    CREATE_VPINGREDS(dir);
    // A recall gets the record tables in place of the foods tables, never both.
    if (item == Item::Recall)
        addRecordTables(dir);
    else
        addFoodsTables(dir);
    // A menu takes the foods tables from the branch above and its meal times on top.
    if (item == Item::Menu) addMealTimes(dir);
    // The foods file is opened only after every table for the item exists.
    auto foods = testing::openTable(dir, kFoodsFile);
    // Values are given by the foods layout's positions, so kKcal and kProtein here set energy and
    // protein per 100 g.
    testing::addFood(*foods, kVerdura, "Verdura", "g", 1, 1,
                     {.values = {{kKcal, 100}, {kProtein, 10}}});
    testing::addFood(*foods, kPollo, "Pollo", "pieza", 150, 1, {.values = {{kProtein, 10}}});
    testing::addFood(*foods, kAceite, "Aceite", "g", 1, 1, {.values = {{kKcal, 900}}});
    foods->close();
}

}  // namespace vitaplena::saves
