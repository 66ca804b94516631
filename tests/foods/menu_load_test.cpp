/*
 * Tests F2MMENU, which builds a LoadedMenu from the master and detail rows of one menu number. It
 * gives one row list per current meal title, padded with blank rows to 20, together with a summary
 * row per meal plus a total. Foods are looked up by key in the foods and personal tables, which
 * set each line's name and current grams, and reweighed reports when those grams differ from the
 * stored ones. The MenuTablesTest fixture supplies the tables, the meal titles and the helpers
 * that store master rows and lines. The last tests cover newMenu and a menu saved by saveMenu and
 * read back after its foods are renamed.
 */
#include "foods/menu_load.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foods/food_line.h"
#include "foods/menu_summary.h"
#include "foods/nutrient_summary.h"
#include "tests/foods/menu_test_tables.h"
#include "tests/support/food_edits.h"

namespace vitaplena {
namespace {

using testing::MenuTablesTest;
using testing::storedVector;
// Menu 7 as another station stored it.
struct MenuLoad : MenuTablesTest {
    // A breakfast line of menu 7 with the unit weight and grams its save gave it.
    void storeWeighedLine(int orden, double key, double quantity, const std::string& unit,
                          double unitWeight, double grams) {
        // Stores one breakfast line of menu 7. The unit is written both as UNIDAD and as UNIDADB,
        // PorComes is 1, and the stored unit weight and net grams are written as given. The commit
        // is followed by releasing the handle's locks so the later reads see a settled record.
        detail->append();
        detail->putNumber("NUMERO", 7);
        detail->putNumber("COMIDA", 1);
        detail->putNumber("ORDEN", orden);
        detail->putNumber("CLAVE", key);
        detail->putNumber("CANTIDAD", quantity);
        detail->putString("UNIDAD", unit);
        detail->putString("UNIDADB", unit);
        detail->putNumber("PesoUnit", unitWeight);
        detail->putNumber("PorComes", 1);
        detail->putNumber("PesoNeto", grams);
        detail->commit();
        detail->unlockAll();
    }
};

// Reads one column of a food line as a number, for example kPosicion or kPesoNeto.
double number(const BARRAYSERVER::Row& row, int position) {
    return foodline::at(row, position).toDouble();
}

QString name(const BARRAYSERVER::Row& row) {
    return foodline::at(row, foodline::kPlatillo).toString();
}

// The stored ORDEN values 1, 2 and 5 fill the first three rows and are kept as their positions,
// not renumbered. The blank rows after them take positions 4 to 20.
TEST_F(MenuLoad, StoredLinesCloseUpAndBlankRowsFillTheMealToTwenty) {
    storeMaster(7, 0, "Lunes", 0);
    storeLine(7, 1, 1, 10, 50);
    storeLine(7, 1, 2, 12, 5);
    // Key 999 is in neither table, so this line loads as "No Encontrado" with its quantity of 3
    // kept.
    storeLine(7, 1, 5, 999, 3);

    const LoadedMenu loaded = F2MMENU(*master, *detail, 7, titles, foodTables());

    const std::vector<BARRAYSERVER::Row>& rows = loaded.menu.meals[0];
    ASSERT_EQ(rows.size(), 20u);
    const double ordenes[] = {1, 2, 5};
    const QString names[] = {QStringLiteral("Verdura"), QStringLiteral("Aceite"),
                             QStringLiteral("No Encontrado")};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(number(rows[k], foodline::kPosicion), ordenes[k]);
        EXPECT_EQ(name(rows[k]), names[k]);
        // kFecha holds the menu number and kTiempo the meal number.
        EXPECT_EQ(number(rows[k], foodline::kFecha), 7);
        EXPECT_EQ(number(rows[k], foodline::kTiempo), 1);
    }
    EXPECT_EQ(number(rows[2], foodline::kCantidad), 3) << "a food not found keeps its line";
    for (int k = 3; k < 20; ++k) {
        EXPECT_EQ(number(rows[k], foodline::kPosicion), k + 1);
        EXPECT_EQ(number(rows[k], foodline::kCveIng), 0);
        EXPECT_EQ(name(rows[k]), QString());
    }
    EXPECT_EQ(loaded.menu.meals[1].size(), 20u) << "a meal without lines";
}

TEST_F(MenuLoad, AMealOfMoreThanTwentyLinesKeepsThemAllWithoutBlankRows) {
    // 25 lines in meal 2: the meal keeps all 25 and gets no blank rows, since padding only brings
    // a meal up to 20.
    for (int orden = 1; orden <= 25; ++orden)
        storeLine(7, 2, orden, 10, orden);

    const LoadedMenu loaded = F2MMENU(*master, *detail, 7, titles, foodTables());

    const std::vector<BARRAYSERVER::Row>& rows = loaded.menu.meals[1];
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(number(rows[24], foodline::kCantidad), 25);
    EXPECT_EQ(number(rows[24], foodline::kPosicion), 25);
}

TEST_F(MenuLoad, TheHeaderAndTheSummaryComeFromTheStoredRows) {
    // Meal 0 is the whole day. It gives the header and the "Total" row, and the row for menu 8
    // must be ignored.
    storeMaster(7, 0, "Lunes", 400, 25);
    storeMaster(7, 1, "Lunes", 100, 10);
    storeMaster(7, 3, "Lunes", 300, 15);
    storeMaster(8, 2, "Martes", 999, 99);
    storeLine(7, 2, 1, 10, 50);

    const LoadedMenu loaded = F2MMENU(*master, *detail, 7, titles, foodTables());

    EXPECT_EQ(loaded.menu.number, 7u);
    EXPECT_EQ(loaded.menu.name, QStringLiteral("Lunes"));
    EXPECT_EQ(loaded.menu.diners, 4);
    ASSERT_EQ(loaded.summary.size(), 4u);
    EXPECT_EQ(loaded.summary[0],
              nutrientSummaryRow(QStringLiteral("Desayuno"), storedVector(100, 10)));
    // A meal without its master row shows its lines and zeros.
    EXPECT_EQ(name(loaded.menu.meals[1][0]), QStringLiteral("Verdura"));
    // Meal 2 has a line but no master row, so its summary row is all zeros while its line still
    // shows.
    EXPECT_EQ(loaded.summary[1], nutrientSummaryRow(QStringLiteral("Comida"), {}));
    EXPECT_EQ(loaded.summary[2].at(1).toDouble(), 300);
    EXPECT_EQ(loaded.summary[3],
              nutrientSummaryRow(QStringLiteral("Total"), storedVector(400, 25)));
    EXPECT_EQ(loaded.summary[3].at(2).toDouble(), 25) << "400 x 25 g over 400 kcal";
}

TEST_F(MenuLoad, AMenuWithoutItsWholeDayRowHasNoNameAndAZeroTotal) {
    // With no meal 0 row, the header stays empty and the total is zeros, even though meal 1 has a
    // row.
    storeMaster(7, 1, "Lunes", 100);

    const LoadedMenu loaded = F2MMENU(*master, *detail, 7, titles, foodTables());

    EXPECT_EQ(loaded.menu.name, QString());
    EXPECT_EQ(loaded.menu.diners, 0);
    EXPECT_TRUE(loaded.menu.date.empty());
    EXPECT_EQ(loaded.summary.back(), nutrientSummaryRow(QStringLiteral("Total"), {}));
}

TEST_F(MenuLoad, MealsAddedOrRemovedSinceTheSaveFollowTheMealsOfNow) {
    // The stored kcal are 100 for the day, then 200, 300 and 400 for meals 1 to 3.
    for (int meal = 0; meal <= 3; ++meal)
        storeMaster(7, meal, "Lunes", 100 * (meal + 1));
    storeLine(7, 3, 1, 10, 50);

    const LoadedMenu fewer = F2MMENU(
        *master, *detail, 7, {QStringLiteral("Desayuno"), QStringLiteral("Comida")}, foodTables());
    EXPECT_EQ(fewer.menu.meals.size(), 2u);
    ASSERT_EQ(fewer.summary.size(), 3u);
    // With two titles, the total is still the stored day's 100, not the 200 plus 300 of the meals
    // shown.
    EXPECT_EQ(fewer.summary[2].at(1).toDouble(), 100) << "the day as stored";

    QStringList more = titles;
    more << QStringLiteral("Colación");
    // A fourth title adds a meal with 20 blank rows and a zero summary row. Meal 3's line still
    // shows in the third meal.
    const LoadedMenu added = F2MMENU(*master, *detail, 7, more, foodTables());
    ASSERT_EQ(added.menu.meals.size(), 4u);
    EXPECT_EQ(name(added.menu.meals[2][0]), QStringLiteral("Verdura"));
    EXPECT_EQ(added.menu.meals[3].size(), 20u);
    EXPECT_EQ(number(added.menu.meals[3][0], foodline::kCveIng), 0);
    ASSERT_EQ(added.summary.size(), 5u);
    EXPECT_EQ(added.summary[3], nutrientSummaryRow(QStringLiteral("Colación"), {}));
}

TEST_F(MenuLoad, LinesAreWeighedByTheirFoodsRowsOfNowAndTheMenuTellsWhenThatChangedThem) {
    // Breakfast: a cup of Salsa (200 g), a Pollo (150 g), 77 g of a food no
    // table has any longer, each with the grams the save gave it.
    storeMaster(7, 0, "Lunes", 0);
    // Key 20500 is the Salsa in the personal table and key 11 the Pollo in the foods table. Key
    // 999 is in neither.
    storeWeighedLine(1, 20500, 1, "taza", 200, 200);
    storeWeighedLine(2, 11, 1, "pieza", 150, 150);
    storeWeighedLine(3, 999, 1, "pieza", 77, 77);
    // Each case changes the tables as the ones before it left them.
    const struct {
        const char* what;
        std::function<void()> change;
        double salsa, pollo;
        bool reweighed;
    } cases[] = {
        {"foods as stored", [] {}, 200, 150, false},
        {"the Salsa's cup now 180 g",
         [&] { testing::remeasureFood(*personal, 20500, "taza", 180, 1); }, 180, 150, true},
        {"half a Pollo edible", [&] { testing::remeasureFood(*foods, 11, "pieza", 150, 0.5); }, 180,
         75, true},
    };
    // The changes accumulate: the third case keeps the Salsa at 180 g and halves the Pollo's
    // edible part, so 150 times 0.5 gives 75 g.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const LoadedMenu loaded = F2MMENU(*master, *detail, 7, titles, foodTables());
        const std::vector<BARRAYSERVER::Row>& rows = loaded.menu.meals[0];
        EXPECT_EQ(number(rows[0], foodline::kPesoNeto), c.salsa);
        EXPECT_EQ(number(rows[0], foodline::kPesoUnit), c.salsa);
        EXPECT_EQ(number(rows[1], foodline::kPesoNeto), c.pollo);
        EXPECT_EQ(number(rows[2], foodline::kPesoNeto), 77) << "a food gone keeps its grams";
        EXPECT_EQ(name(rows[2]), QStringLiteral("No Encontrado"));
        // reweighed is true only when the current food rows changed some line's stored grams.
        EXPECT_EQ(loaded.reweighed, c.reweighed);
    }
}

TEST_F(MenuLoad, WithoutTheFoodsTablesTheLinesAreReadAsStored) {
    storeMaster(7, 0, "Lunes", 0);
    storeWeighedLine(1, 20500, 1, "taza", 200, 200);
    testing::remeasureFood(*personal, 20500, "taza", 180, 1);

    // With no food tables, the stored 200 g stand despite the Salsa's new 180 g. No name can be
    // found, and nothing is reweighed.
    const LoadedMenu loaded = F2MMENU(*master, *detail, 7, titles, std::nullopt);

    const BARRAYSERVER::Row& row = loaded.menu.meals[0][0];
    EXPECT_EQ(number(row, foodline::kPesoNeto), 200);
    EXPECT_EQ(number(row, foodline::kPesoUnit), 200);
    EXPECT_EQ(name(row), QStringLiteral("No Encontrado"));
    EXPECT_FALSE(loaded.reweighed);
}

TEST_F(MenuLoad, ANewMenuHasOneDinerTwentyBlankRowsPerMealAndZeros) {
    // A new menu has number 0, one diner, blankMeal rows for each meal counted from 1, and a zero
    // summary row for each meal and for the total.
    const LoadedMenu fresh = newMenu(titles);

    EXPECT_EQ(fresh.menu.number, 0u);
    EXPECT_EQ(fresh.menu.name, QString());
    EXPECT_EQ(fresh.menu.diners, 1);
    ASSERT_EQ(fresh.menu.meals.size(), 3u);
    for (int meal = 1; meal <= 3; ++meal)
        EXPECT_EQ(fresh.menu.meals[meal - 1], testing::blankMeal(meal));
    ASSERT_EQ(fresh.summary.size(), 4u);
    EXPECT_EQ(fresh.summary[1], nutrientSummaryRow(QStringLiteral("Comida"), {}));
    EXPECT_EQ(fresh.summary[3], nutrientSummaryRow(QStringLiteral("Total"), {}));
}

// A menu stored before a later version of the program renamed its foods: its
// lines hold their foods' keys, so it opens with the new names, and its
// lines, grams and totals are those it was stored with.
TEST_F(MenuLoad, AStoredMenuOpensWithItsFoodsNewNamesAndTheSameLinesGramsAndTotals) {
    DailyMenu menu = newMenu(titles).menu;
    menu.name = QStringLiteral("Lunes");
    // Keys 10, 11 and 13 go in as breakfast and lunch lines, with grams and pieces as their units.
    menu.meals[0][0] = testing::menuRow(0, 1, 1, 10, 50, testing::kG, testing::kG);
    menu.meals[0][1] = testing::menuRow(0, 1, 2, 11, 1, testing::kPieza, testing::kPieza);
    menu.meals[1][0] = testing::menuRow(0, 2, 1, 13, 80, testing::kG, testing::kG);
    saveMenu(tables(), menu, titles,
             {*xbase::Date::fromYmd(2026, 3, 14), QStringLiteral("09:26:53")});
    const LoadedMenu before = F2MMENU(*master, *detail, menu.number, titles, foodTables());

    // Only names change, and keys 10 and 11 keep their rows, so the lines and grams must load as
    // before.
    testing::renameFood(*foods, 10, "Verdura mixta, cocida, sin sal");
    testing::renameFood(*foods, 11, "Pollo, pierna, con piel, asada");
    const LoadedMenu after = F2MMENU(*master, *detail, menu.number, titles, foodTables());

    EXPECT_EQ(name(after.menu.meals[0][0]), QStringLiteral("Verdura mixta, cocida, sin sal"));
    EXPECT_EQ(name(after.menu.meals[0][1]), QStringLiteral("Pollo, pierna, con piel, asada"));
    EXPECT_EQ(name(after.menu.meals[1][0]), QStringLiteral("Mezcla")) << "a food not renamed";
    EXPECT_FALSE(after.reweighed);
    EXPECT_EQ(after.summary, before.summary);
    ASSERT_EQ(after.menu.meals.size(), before.menu.meals.size());
    for (size_t meal = 0; meal < after.menu.meals.size(); ++meal) {
        SCOPED_TRACE(meal);
        std::vector<BARRAYSERVER::Row> unnamed = after.menu.meals[meal];
        // Copying the earlier names into the new rows leaves the names as the only difference, so
        // the comparison checks that nothing else moved.
        for (size_t k = 0; k < unnamed.size(); ++k)
            foodline::put(unnamed[k], foodline::kPlatillo, name(before.menu.meals[meal][k]));
        EXPECT_EQ(unnamed, before.menu.meals[meal]) << "the same lines, quantities and grams";
        // CALCULADIETAS over the loaded rows must give the summary row stored for that meal, so
        // the saved totals still match their lines.
        EXPECT_EQ(nutrientSummaryRow(titles[int(meal)],
                                     CALCULADIETAS(*foods, *personal, after.menu.meals[meal])),
                  after.summary[meal])
            << "the lines add up to the totals stored with them";
    }
}

}  // namespace
}  // namespace vitaplena
