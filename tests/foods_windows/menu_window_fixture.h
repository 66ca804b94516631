#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "controls/browsers.h"
#include "foods/food_line.h"
#include "foods/meal_times.h"
#include "foods/menu_tables.h"
#include "foods/windows/comidadet.h"
#include "foods/windows/food_line_grid.h"
#include "foods/windows/pantmenu.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/xtabcontrol.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "store/shared_lists.h"
#include "store/shared_open.h"
#include "tests/foods_windows/box_answers.h"
#include "tests/support/cell_typing.h"
#include "tests/support/datafolder.h"
#include "tests/support/deferred_deletes.h"
#include "tests/support/food_line_columns.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// The menu window over a data folder of its own: the meal times "Comida",
// a deleted one and "Cena"; the foods 10 "Verdura" (in g, 100 kcal and 10 g
// protein per 100 g) and 11 "Pollo" (by the "pieza" of 150 g, 10 g protein
// per 100 g); the personal food 20500 "Salsa" (by the "taza" of 200 g, 50
// kcal per 100 g); the settings record and both foods tables as the shared
// servers.
class MenuWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        xbase::Table::setHideDeleted(true);
        const std::string& dir = folder.path();
        context.dataFolder = dir;
        CREATE_VPINGREDS(dir);
        CREATE_PERSONAL(dir);
        CREATE_MENUMASTER(dir);
        CREATE_MENUDETAIL(dir);
        CREATE_VITAPLENA(dir);
        CREATE_COMIDAS(dir);
        addMeals();
        addFoods();
        FILLINGREDS(context);
        DEFENCABEZADOS(context.lists);
        context.servers.OBDCONTROL = openSharedTable(dir, "Vitaplena.DBF");
        context.servers.OBDINGREDS = openSharedTable(dir, "VpIngreds.Dbf");
        context.servers.OBDPERSONAL = openSharedTable(dir, "Personal.DBF");
        openWindow();
    }
    void TearDown() override {
        delete window.data();
        flushDeletions();
        xbase::Table::setHideDeleted(false);
    }

    void addMeals() const {
        auto meals = openMealTimes(folder.path());
        appendMeal(*meals);
        meals->putString("Comida", "Borrada");
        meals->commit();
        deleteMeal(*meals, meals->recno());
        appendMeal(*meals);
        meals->putString("Comida", "Cena");
        meals->putNumber("Comensales", 4);
        meals->putNumber("Numero", 3);
        meals->commit();
        meals->close();
    }

    void addFoods() const {
        auto foods = openTable(folder.path(), "VpIngreds.Dbf");
        addFood(*foods, 10, "Verdura", "g", 1, 1, {.values = {{11, 100}, {13, 10}}});
        addFood(*foods, 11, "Pollo", "pieza", 150, 1, {.values = {{13, 10}}});
        foods->close();
        auto personal = openTable(folder.path(), "Personal.DBF");
        addFood(*personal, 20500, "Salsa", "taza", 200, 1, {.values = {{11, 50}}});
        personal->close();
    }

    void openWindow() {
        delete window.data();
        window = new PANTMENU(nullptr, context, openMenuWindowTables(context),
                              readMenuMeals(folder.path()));
        window->resize(1000, 700);
        window->show();
        activate();
    }
    void activate() const {
        QApplication::setActiveWindow(window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    template <typename T = QWidget>
    T* control(const char* name) const {
        return ui::require<T>(window, QString::fromLatin1(name));
    }
    FoodLineGrid& grid(int meal) const {
        return *static_cast<FoodLineGrid*>(window->meal(meal)->ODBALIMENTOS());
    }
    QStringList tabCaptions() const {
        QStringList captions;
        for (int position = 0; position < window->TCOMIDADET()->count(); ++position)
            captions << window->TCOMIDADET()->tabText(position);
        return captions;
    }
    bool printButtonsShown() const {
        return !control("PIMPRIME")->isHidden() && !control("PVISTAPREVIA")->isHidden();
    }

    // Types text into a cell of the meal shown: the first key opens its editor.
    void typeInto(int meal, int row, int column, const QString& text) {
        if (!window->isActiveWindow()) activate();
        typeIntoCell(grid(meal), grid(meal).lines().index(row, column), text);
    }
    // Typed and accepted with Enter.
    void enter(int meal, int row, int column, const QString& text) {
        typeInto(meal, row, column, text);
        acceptTypedCell();
    }
    // Types over the menu's name as the user does.
    void typeName(const QString& name) {
        if (!window->isActiveWindow()) activate();
        auto* edit = control<QLineEdit>("CMENU");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, name);
    }
    // The focus leaves the name for the grid of the meal shown.
    void leaveName() {
        if (!window->isActiveWindow()) activate();
        grid(1).setFocus();
        QCoreApplication::processEvents();
    }
    QVariant cell(int meal, int row, int column) const {
        return grid(meal).lines().value(row, column);
    }
    std::unique_ptr<xbase::Table> table(const char* file) const {
        return openTable(folder.path(), file);
    }
    double counter() const {
        auto settings = table("Vitaplena.DBF");
        settings->goTo(1);
        return settings->getNumber("NUMMENU");
    }

    xbase::testing::TempDir folder;
    AppContext context;
    QPointer<PANTMENU> window;
};

}  // namespace vitaplena::testing
