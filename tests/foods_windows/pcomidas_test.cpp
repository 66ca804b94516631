#include "foods/windows/pcomidas.h"
#include "foods/windows/reportesm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "foods/meal_times.h"
#include "foods/windows/food_commands.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/layout_builder.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "store/shared_open.h"
#include "tests/foods/meal_times_rows.h"
#include "tests/support/deferred_deletes.h"
#include "tests/support/message_box_watcher.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::flushDeletions;
using testing::MessageBoxWatcher;

using Meal = testing::StoredMeal;

// The meal-time window over a fresh data folder, whose one meal is "Comida"
// with 20 diners; deleted rows hidden as the program runs.
struct MealTimesWindow : ::testing::Test {
    xbase::testing::TempDir dir;
    AppContext context;
    QPointer<PCOMIDAS> window;

    void SetUp() override {
        xbase::Table::setHideDeleted(true);
        context.dataFolder = dir.path();
        CREATE_COMIDAS(dir.path());
    }
    void TearDown() override {
        delete window.data();
        flushDeletions();
        xbase::Table::setHideDeleted(false);
    }

    void openWindow() {
        window = new PCOMIDAS(nullptr, openMealTimes(dir.path()));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    void click(const char* name) const {
        ui::require<QPushButton>(window, QString::fromLatin1(name))->click();
    }

    // Types name into the current row's cell as the user does, and accepts it.
    void typeName(const QString& name) const { typeIntoCell(window->BRCOMIDAS(), name); }
    // Types text into the grid's current cell as the user does, and accepts it.
    static void typeIntoCell(BBROWSER* grid, const QString& text) {
        grid->activateWindow();
        grid->setFocus();
        QTest::keyClicks(grid, text.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, grid) << "typing opened no editor";
        QTest::keyClicks(editor, text.mid(1));
        // The grid ends the edit once the key is handled.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    std::vector<QString> listed() const {
        std::vector<QString> names;
        const QAbstractItemModel* rows = window->BRCOMIDAS()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            names.push_back(rows->index(row, 0).data().toString());
        return names;
    }

    void addStored(const std::string& name, double diners) const {
        testing::addMeal(*openMealTimes(dir.path()), name, diners);
    }

    // The rows as a menu window reads them afterwards, in record order.
    std::vector<Meal> stored() const { return testing::storedMeals(dir.path()); }
};

TEST_F(MealTimesWindow, ShowsTheMealsInTheOrderTheyWereAddedUnderOneCentredCaption) {
    addStored("Desayuno", 3);
    openWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Descripción de Comidas"));
    EXPECT_EQ(listed(),
              (std::vector<QString>{QStringLiteral("Comida"), QStringLiteral("Desayuno")}));
    const QAbstractItemModel& rows = *window->BRCOMIDAS()->model();
    EXPECT_EQ(rows.columnCount(), 1);
    EXPECT_EQ(rows.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Comida"));
    EXPECT_EQ(window->BRCOMIDAS()->columnWidth(0), 294);
    EXPECT_EQ(window->BRCOMIDAS()->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
    EXPECT_FALSE(rows.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).isValid());
}

TEST_F(MealTimesWindow, TerminarNumbersTheMealsLeftAfterDeletionsInTableOrder) {
    openWindow();
    click("NUEVO");
    typeName(QStringLiteral("Desayuno"));
    click("NUEVO");
    typeName(QStringLiteral("Cena"));
    EXPECT_EQ(listed(), (std::vector<QString>{QStringLiteral("Comida"), QStringLiteral("Desayuno"),
                                              QStringLiteral("Cena")}));
    window->BRCOMIDAS()->setCurrentIndex(window->BRCOMIDAS()->model()->index(0, 0));
    click("BORRAR");
    EXPECT_EQ(listed(), (std::vector<QString>{QStringLiteral("Desayuno"), QStringLiteral("Cena")}));
    EXPECT_EQ(window->BRCOMIDAS()->currentIndex().row(), 1);

    click("CERRAR");

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(), (std::vector<Meal>{{"Desayuno", 1, 1}, {"Cena", 1, 2}}));
}

TEST_F(MealTimesWindow, TerminarGivesEveryMealOneDinerWhateverItHeld) {
    addStored("Desayuno", 7);
    addStored("Cena", 0);
    addStored("Colación", -3);
    openWindow();
    click("CERRAR");
    EXPECT_EQ(stored(),
              (std::vector<Meal>{
                  {"Comida", 1, 1}, {"Desayuno", 1, 2}, {"Cena", 1, 3}, {"Colación", 1, 4}}));
}

// The shipped meal renamed and two added: each dines one, the meal
// renamed as much as those the user added.
TEST_F(MealTimesWindow, TheShippedMealRenamedAndTwoAddedDineOneEach) {
    openWindow();
    window->BRCOMIDAS()->setCurrentIndex(window->BRCOMIDAS()->model()->index(0, 0));
    typeName(QStringLiteral("Desayuno"));
    click("NUEVO");
    typeName(QStringLiteral("Comida"));
    click("NUEVO");
    typeName(QStringLiteral("Cena"));
    click("CERRAR");
    EXPECT_EQ(stored(), (std::vector<Meal>{{"Desayuno", 1, 1}, {"Comida", 1, 2}, {"Cena", 1, 3}}));
    EXPECT_EQ(readMenuMeals(dir.path()).at(0).diners, 1);
}

// The diners typed in "Reportes de Menús" are stored in the meals and
// offered again, until the next "&Terminar" of the meal list.
TEST_F(MealTimesWindow, DinersTheMenuReportsWriteStandUntilTheNextTerminar) {
    addStored("Cena", 1);
    {
        std::vector<MenuMeal> meals = readMenuMeals(dir.path());
        auto mealTimes = openSharedTable(dir.path(), kMealTimesFile);
        REPORTESM dialog(nullptr, meals, *mealTimes, [] {});
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const std::pair<int, const char*> typed[] = {{0, "35"}, {1, "8"}};
        for (const auto& [row, diners] : typed) {
            dialog.BREPORTES()->setCurrentIndex(dialog.OBREPORTES().index(row, 1));
            typeIntoCell(dialog.BREPORTES(), QString::fromLatin1(diners));
        }
        dialog.PCONTINUAR();
    }
    const std::vector<MenuMeal> offered = readMenuMeals(dir.path());
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].diners, 35);
    EXPECT_EQ(offered[1].diners, 8);

    openWindow();
    click("CERRAR");
    EXPECT_EQ(stored(), (std::vector<Meal>{{"Comida", 1, 1}, {"Cena", 1, 2}}));
}

TEST_F(MealTimesWindow, ANewRowLeftWithoutANameStaysAsAMeal) {
    openWindow();
    click("NUEVO");
    EXPECT_EQ(window->BRCOMIDAS()->currentIndex().row(), 1);
    click("CERRAR");
    EXPECT_EQ(stored(), (std::vector<Meal>{{"Comida", 1, 1}, {"", 1, 2}}));
}

// A second window, or a menu window, holding the table: the user is told
// and no window opens, so none can tidy a table it does not hold.
TEST_F(MealTimesWindow, TheShellOpensNoWindowWhileTheMealsAreInUse) {
    STANDARDSHELLWINDOW shell(context);
    shell.show();
    registerFoodWindows(shell.commands(), context);
    const QString command = QStringLiteral("PCOMIDAS");
    ASSERT_TRUE(shell.runCommand(command));
    ASSERT_EQ(shell.childWindows().GETCHILDWINDOWS().size(), 1);
    window = qobject_cast<PCOMIDAS*>(shell.childWindows().GETCHILDWINDOWS().first());
    ASSERT_NE(window, nullptr);
    {
        MessageBoxWatcher boxes;
        shell.runCommand(command);
        EXPECT_EQ(boxes.texts(), QStringList{MealTimesInUse().message()});
    }
    EXPECT_EQ(shell.childWindows().GETCHILDWINDOWS().size(), 1);
}

// "Salida", "Cerrar Todas", a backup and a restore close the child windows:
// the list tidies as "&Terminar" does and asks nothing.
TEST_F(MealTimesWindow, ClosedByTheShellItTidiesWithoutAsking) {
    STANDARDSHELLWINDOW shell(context);
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    registerFoodWindows(shell.commands(), context);
    ASSERT_TRUE(shell.runCommand(QStringLiteral("PCOMIDAS")));
    window = qobject_cast<PCOMIDAS*>(shell.childWindows().GETCHILDWINDOWS().first());
    ASSERT_NE(window, nullptr);
    click("NUEVO");
    typeName(QStringLiteral("Cena"));
    window->BRCOMIDAS()->setCurrentIndex(window->BRCOMIDAS()->model()->index(0, 0));
    click("BORRAR");
    {
        MessageBoxWatcher boxes;
        EXPECT_TRUE(shell.runCommand(QStringLiteral("CLOSEALLCHILDREN")));
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    flushDeletions();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(stored(), (std::vector<Meal>{{"Cena", 1, 1}}));
    // The table is free again: the next window opens.
    ASSERT_TRUE(shell.runCommand(QStringLiteral("PCOMIDAS")));
    window = qobject_cast<PCOMIDAS*>(shell.childWindows().GETCHILDWINDOWS().first());
    EXPECT_NE(window, nullptr);
}

}  // namespace
}  // namespace vitaplena
