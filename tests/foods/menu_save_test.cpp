/*
 * Checks saveMenu. It writes a DailyMenu as one master row per meal plus a meal-0 row for the
 * whole day, writes its lines to the detail table, and draws a number from the settings counter
 * for a new menu. Tests build menus with threeMeals or directly on the grid, save them, and read
 * the rows back through masterRows and detailRows. A refused save throws MenuSaveError, and must
 * leave every file byte-identical, the menu's number and time unchanged, and no lock held.
 */
#include "foods/menu_save.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foods/food_line.h"
#include "foods/menu_load.h"
#include "tests/foods/menu_test_tables.h"
#include "tests/foods/recipe_tables.h"

namespace vitaplena {
namespace {

using testing::kG;
using testing::kPieza;
using testing::menuRow;
using MenuSave = testing::MenuTablesTest;

// Two stamps, so a second save can be seen to restamp every row it writes.
const SaveStamp kStamp{*xbase::Date::fromYmd(2026, 3, 14), QStringLiteral("09:26:53")};
const SaveStamp kLater{*xbase::Date::fromYmd(2026, 3, 15), QStringLiteral("18:00:01")};

// A stored master row, as read back.
struct MasterRow {
    std::string name;
    double diners = 0;
    double energy = 0;
    double protein = 0;
    double liquids = 0;
    std::string date;
    std::string time;
    bool operator==(const MasterRow&) const = default;
};

void PrintTo(const MasterRow& row, std::ostream* out) {
    *out << "{" << row.name << ", " << row.diners << ", " << row.energy << ", " << row.protein
         << ", " << row.liquids << ", " << row.date << ", " << row.time << "}";
}

// A stored detail row: position, key and quantity.
struct DetailRow {
    double orden = 0;
    double key = 0;
    double quantity = 0;
    bool operator==(const DetailRow&) const = default;
};

void PrintTo(const DetailRow& row, std::ostream* out) {
    *out << "{" << row.orden << ", " << row.key << ", " << row.quantity << "}";
}

struct MenuSaveTest : MenuSave {
    // Breakfast: 50 g of Verdura and a Pollo; lunch: 10 g of Aceite on row
    // 3; dinner empty.
    DailyMenu threeMeals() {
        // newMenu gives an empty grid per title; a line's stored position is its grid row plus
        // one.
        DailyMenu menu = newMenu(titles).menu;
        menu.name = QStringLiteral("Lunes ligero");
        menu.diners = 12;
        menu.meals[0][0] = menuRow(0, 1, 1, 10, 50, kG, kG);
        menu.meals[0][1] = menuRow(0, 1, 2, 11, 1, kPieza, kPieza);
        menu.meals[1][2] = menuRow(0, 2, 3, 12, 10, kG, kG);
        return menu;
    }

    // menu number's master rows by meal.
    std::map<int, MasterRow> masterRows(uint32_t number) {
        std::map<int, MasterRow> rows;
        for (master->goTop(); !master->eof(); master->skip()) {
            if (master->getNumber("Campo01") != number) continue;
            // Keyed by the meal in Campo04, where 0 holds the day's totals; Campo53 is read as
            // liquids.
            rows[int(master->getNumber("Campo04"))] = {
                master->getText("Campo02"),   master->getNumber("Campo03"),
                master->getNumber("Campo05"), master->getNumber("Campo07"),
                master->getNumber("Campo53"), master->getDate("Fecha").dtos(),
                master->getText("Hora")};
        }
        return rows;
    }

    // menu number's detail rows of meal, by position.
    std::vector<DetailRow> detailRows(uint32_t number, int meal) {
        std::vector<DetailRow> rows;
        // The scan follows the Principal order, and the expected vectors below are listed in that
        // order.
        detail->setOrder("Principal");
        for (detail->goTop(); !detail->eof(); detail->skip())
            if (detail->getNumber("NUMERO") == number && detail->getNumber("COMIDA") == meal)
                rows.push_back({detail->getNumber("ORDEN"), detail->getNumber("CLAVE"),
                                detail->getNumber("CANTIDAD")});
        return rows;
    }

    // Returns the refusal's text, or a marker that none of the expected messages start with.
    QString refusal(DailyMenu& menu) {
        try {
            saveMenu(tables(), menu, titles, kStamp);
        } catch (const MenuSaveError& error) {
            return error.message();
        }
        return QStringLiteral("(stored)");
    }
};

TEST_F(MenuSaveTest, ANewMenuTakesTheNextNumberAndARowPerMealAndForTheDay) {
    DailyMenu menu = threeMeals();

    saveMenu(tables(), menu, titles, kStamp);

    // The first number drawn is 1, the counter now holds it, and the menu takes the save's stamp.
    EXPECT_EQ(menu.number, 1u);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(menu.date, kStamp.date);
    EXPECT_EQ(menu.time, kStamp.time);
    // 50 g of Verdura: 50 kcal, 5 g protein; a Pollo: 15 g protein; 10 g of
    // Aceite: 90 kcal.
    const std::map<int, MasterRow> expected = {
        {0, {"Lunes ligero", 12, 140, 20, 0, "20260314", "09:26:53"}},
        {1, {"Lunes ligero", 12, 50, 20, 0, "20260314", "09:26:53"}},
        {2, {"Lunes ligero", 12, 90, 0, 0, "20260314", "09:26:53"}},
        {3, {"Lunes ligero", 12, 0, 0, 0, "20260314", "09:26:53"}},
    };
    // The day is 50 + 90 = 140 kcal and 5 + 15 = 20 g of protein; the empty dinner still gets a
    // row, with zeros.
    EXPECT_EQ(masterRows(1), expected);
    // Grid row 2 of lunch is stored at position 3, and a meal with no lines stores none.
    EXPECT_EQ(detailRows(1, 1), (std::vector<DetailRow>{{1, 10, 50}, {2, 11, 1}}));
    EXPECT_EQ(detailRows(1, 2), (std::vector<DetailRow>{{3, 12, 10}}));
    EXPECT_TRUE(detailRows(1, 3).empty());

    DailyMenu second = threeMeals();
    // A second new menu draws the next number.
    saveMenu(tables(), second, titles, kStamp);
    EXPECT_EQ(second.number, 2u);
}

TEST_F(MenuSaveTest, SavingAgainRewritesTheSameRowsUnderOneNewStamp) {
    DailyMenu menu = threeMeals();
    saveMenu(tables(), menu, titles, kStamp);
    menu.meals[1][2] = menuRow(1, 2, 3, 12, 20, kG, kG);
    menu.name = QStringLiteral("Lunes");

    saveMenu(tables(), menu, titles, kLater);

    // A resave keeps its number and draws none from the counter.
    EXPECT_EQ(menu.number, 1u);
    EXPECT_EQ(counter(), 1);
    const std::map<int, MasterRow> rows = masterRows(1);
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& [meal, row] : rows) {
        EXPECT_EQ(row.name, "Lunes") << meal;
        EXPECT_EQ(row.date, "20260315") << meal;
        EXPECT_EQ(row.time, "18:00:01") << meal;
    }
    // Lunch's 20 g of Aceite at 9 kcal/g gives 180, and the day is 50 + 180 = 230.
    EXPECT_EQ(rows.at(2).energy, 180);
    EXPECT_EQ(rows.at(0).energy, 230) << "the day sums the meals of the same save";
    EXPECT_EQ(detailRows(1, 2), (std::vector<DetailRow>{{3, 12, 20}}));
}

TEST_F(MenuSaveTest, LinesAreStoredByGridRowAndAnEmptiedRowIsDeleted) {
    DailyMenu menu = newMenu(titles).menu;
    menu.name = QStringLiteral("Martes");
    menu.meals[0][0] = menuRow(0, 1, 1, 10, 10, kG, kG);
    menu.meals[0][1] = menuRow(0, 1, 2, 10, 20, kG, kG);
    menu.meals[0][3] = menuRow(0, 1, 4, 10, 40, kG, kG);
    menu.meals[0][5] = menuRow(0, 1, 6, 10, 0, kG, kG);  // a food without a quantity
    menu.meals[0][6] = menuRow(0, 1, 7, 0, 5, kG, kG);   // a quantity without a food
    menu.meals[0][7] = menuRow(0, 1, 8, 10, 0, kG, kG);
    foodline::put(menu.meals[0][7], foodline::kCantidad, QStringLiteral("dos"));  // reads 0
    saveMenu(tables(), menu, titles, kStamp);
    // Only rows with both a food key and a nonzero quantity are stored, so rows 6 to 8 are dropped
    // and positions keep their grid gaps (1, 2, 4).
    EXPECT_EQ(detailRows(1, 1), (std::vector<DetailRow>{{1, 10, 10}, {2, 10, 20}, {4, 10, 40}}));

    // Blanking a stored row deletes its line, position 2, rather than leaving it.
    menu.meals[0][1] = blankMenuLine(1, 1, 2);
    saveMenu(tables(), menu, titles, kStamp);
    EXPECT_EQ(detailRows(1, 1), (std::vector<DetailRow>{{1, 10, 10}, {4, 10, 40}}));

    // Loaded, the lines close up; saved, they are stored where they now stand.
    DailyMenu loaded = F2MMENU(*master, *detail, 1, titles, foodTables()).menu;
    foodline::put(loaded.meals[0][1], foodline::kCantidad, 45.0);
    saveMenu(tables(), loaded, titles, kStamp);
    // The load closed the gap, so the old position-4 line sits at grid row 1. Saving it with 45 g
    // writes position 2 and removes position 4.
    EXPECT_EQ(detailRows(1, 1), (std::vector<DetailRow>{{1, 10, 10}, {2, 10, 45}}));
}

TEST_F(MenuSaveTest, MealsNoLongerDefinedKeepTheirStoredRows) {
    DailyMenu menu = threeMeals();
    // Dinner gets 30 g of Verdura, which is 30 kcal.
    menu.meals[2][0] = menuRow(0, 3, 1, 10, 30, kG, kG);
    saveMenu(tables(), menu, titles, kStamp);
    DailyMenu fewer = F2MMENU(*master, *detail, 1,
                              {QStringLiteral("Desayuno"), QStringLiteral("Comida")}, foodTables())
                          .menu;

    // Saved with two titles, so only the breakfast, lunch and day rows are rewritten under kLater.
    saveMenu(tables(), fewer, {QStringLiteral("Desayuno"), QStringLiteral("Comida")}, kLater);

    const std::map<int, MasterRow> rows = masterRows(1);
    // Dinner's row and line keep the first save's stamp and figures, and the day counts only the
    // two meals: 50 + 90 = 140.
    EXPECT_EQ(rows.at(3).date, "20260314");
    EXPECT_EQ(rows.at(3).energy, 30);
    EXPECT_EQ(rows.at(0).energy, 140) << "the day of the meals there are now";
    EXPECT_EQ(detailRows(1, 3), (std::vector<DetailRow>{{1, 10, 30}}));
}

// One refusal case: a change that spoils a sound menu, and the start of the message it must
// produce.
struct BadMenu {
    const char* what;
    std::function<void(DailyMenu&)> spoil;
    const char* message;
};

TEST_F(MenuSaveTest, AMenuThatCannotBeStoredChangesNoTableAndTakesNoNumber) {
    const BadMenu cases[] = {
        {"no name", [](DailyMenu& m) { m.name = QStringLiteral("   "); },
         "Falta el nombre del Menú"},
        {"a unit without a weight in the second meal",
         [](DailyMenu& m) {
             m.meals[1][4] = menuRow(0, 2, 5, 11, 1, QStringLiteral("lata"), kPieza);
         },
         "No se puede determinar el peso con la unidad indicada LATA"},
        {"a meal's energy too wide",
         [](DailyMenu& m) { m.meals[2][0] = menuRow(0, 3, 1, 12, 12, QStringLiteral("Kg"), kG); },
         "El menú no se guardó: en \"Cena\", Energía (kcal) da 108000"},
        {"the day's energy too wide",
         [](DailyMenu& m) {
             // Lunch already holds 10 g of Aceite, so it reaches 54000 + 90 = 54090 kcal and
             // dinner 54000. With breakfast's 50 the day is 108140, and the refusal names Total
             // rather than a meal.
             m.meals[1][0] = menuRow(0, 2, 1, 12, 6, QStringLiteral("Kg"), kG);
             m.meals[2][0] = menuRow(0, 3, 1, 12, 6, QStringLiteral("Kg"), kG);
         },
         "El menú no se guardó: en \"Total\", Energía (kcal) da 108140"},
        {"too many diners", [](DailyMenu& m) { m.diners = 1234567; },
         "El menú no se guardó: 1234567 comensales no caben en su campo."},
        {"a quantity too wide for its line",
         [](DailyMenu& m) { m.meals[2][3] = menuRow(0, 3, 4, 10, 10000, kG, kG); },
         "El menú no se guardó: en \"Cena\", la cantidad de la línea 4 da 10000.000"},
        // A number that would run the box off the screen is quoted cut short.
        {"an energy of a hundred digits",
         [](DailyMenu& m) { m.meals[2][3] = menuRow(0, 3, 4, 10, 1e100, kG, kG); },
         "El menú no se guardó: en \"Cena\", Energía (kcal) da "
         "1000000000000000015902891109759918046836…, un valor más ancho que su campo."},
    };
    for (const BadMenu& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs on a menu never saved and on one already stored, so a refusal must
        // neither draw a number nor overwrite stored rows.
        for (bool stored : {false, true}) {
            DailyMenu menu = threeMeals();
            if (stored) saveMenu(tables(), menu, titles, kStamp);
            // A copy taken before spoiling, to check that the refusal leaves number and time as
            // they were.
            const DailyMenu kept = menu;
            c.spoil(menu);
            const auto before = testing::folderBytes(dir.path());

            const QString message = refusal(menu);

            EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message))) << message.toStdString();
            EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
            EXPECT_EQ(menu.number, kept.number);
            EXPECT_EQ(menu.time, kept.time);
        }
    }
}

TEST_F(MenuSaveTest, AFailingMealIsNamedInTheMessage) {
    DailyMenu menu = threeMeals();
    menu.meals[1][4] = menuRow(0, 2, 5, 11, 1, QStringLiteral("lata"), kPieza);

    // The lata line in lunch is a Pollo, so the message ends by naming that food and the meal's
    // title.
    EXPECT_TRUE(refusal(menu).endsWith(QStringLiteral("Alimento: Pollo (Comida)")))
        << refusal(menu).toStdString();
}

// A lock another station holds while the save waits for it.
struct HeldLock {
    const char* what;
    const char* file;
    // True uses a menu not yet stored, whose save would have to draw a number from the counter.
    bool newMenu;
    const char* message;
};

TEST_F(MenuSaveTest, ALockHeldElsewhereRefusesTheSaveWithNothingWrittenAndNoNumberDrawn) {
    const HeldLock cases[] = {
        {"a menu row", "MenuMaster.DBF", false, "La tabla MenuMaster.DBF está en uso"},
        {"a menu row, for a new menu", "MenuMaster.DBF", true,
         "La tabla MenuMaster.DBF está en uso"},
        {"a line", "MenuDetail.DBF", false, "La tabla MenuDetail.DBF está en uso"},
        {"the settings record", "Vitaplena.DBF", true,
         "Otra estación está tomando un número; intente de nuevo."},
    };
    DailyMenu stored = threeMeals();
    saveMenu(tables(), stored, titles, kStamp);
    for (const HeldLock& c : cases) {
        SCOPED_TRACE(c.what);
        // A stored case reuses menu 1, so its number stays 1 whatever happens.
        DailyMenu menu = c.newMenu ? threeMeals() : stored;
        menu.name = QStringLiteral("Cambiado");
        const auto other = another(c.file);
        other->goTop();
        // Locking the first record of Vitaplena.DBF blocks the number draw; locking either menu
        // table blocks the row or line writes.
        ASSERT_TRUE(other->lockRecord());
        const auto before = testing::folderBytes(dir.path());

        EXPECT_TRUE(refusal(menu).startsWith(QString::fromUtf8(c.message)))
            << refusal(menu).toStdString();

        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
        // A refused new menu keeps number 0 and the counter stays at 1.
        EXPECT_EQ(menu.number, c.newMenu ? 0u : 1u);
        EXPECT_EQ(counter(), 1);
        other->unlockAll();
        // Every lock the save took went with the refusal.
        for (const char* file : {"MenuMaster.DBF", "MenuDetail.DBF"})
            EXPECT_TRUE(another(file)->lockFile()) << file;
    }
}

TEST_F(MenuSaveTest, NoNumberIsLeftOnceTheCounterReachesItsLimit) {
    // Record 1 holds NUMMENU; at 999999 no further number can be drawn.
    ASSERT_TRUE(settings->lockRecord(1));
    settings->putNumber("NUMMENU", 999999);
    settings->commit();
    settings->unlockAll();
    DailyMenu menu = threeMeals();
    const auto before = testing::folderBytes(dir.path());

    EXPECT_EQ(refusal(menu), QStringLiteral("Ya no hay números disponibles para menús."));

    EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
    EXPECT_EQ(menu.number, 0u);
}

}  // namespace
}  // namespace vitaplena
