/*
 * Tests the REPORTESM diners dialog: how its grid is laid out when it opens, and how typing into
 * the diners column writes back into the caller's meal list. The fixture creates a meal-times
 * table in a temporary folder, opens it shared, and builds the dialog over a vector of meals it
 * keeps, so a test can read what the dialog changed.
 */
#include "foods/windows/reportesm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "foods/meal_times.h"
#include "platform/ui/layout_builder.h"
#include "store/creators.h"
#include "store/shared_open.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// Grid column of the diners; column 0 holds the meal's name.
constexpr int kDiners = 1;

// Meals of those names, four diners each, numbered in order.
std::vector<MenuMeal> mealsNamed(const QStringList& names) {
    std::vector<MenuMeal> meals;
    // Each meal gets 4 diners and a number by its position: the third meal added is numbered 3.0.
    for (const QString& name : names)
        meals.push_back({name, 4, double(meals.size() + 1)});
    return meals;
}

// "Reportes de Menús" over a fresh meal-times table, shown.
struct MenuReportsDialog : ::testing::Test {
    xbase::testing::TempDir dir;
    std::unique_ptr<xbase::Table> mealTimes;
    std::vector<MenuMeal> meals;
    std::unique_ptr<REPORTESM> dialog;

    void SetUp() override {
        CREATE_COMIDAS(dir.path());
        mealTimes = openSharedTable(dir.path(), kMealTimesFile);
    }

    void open(const QStringList& names) {
        // The old dialog goes before meals is rebuilt, so no dialog is left over the vector being
        // replaced.
        dialog.reset();
        meals = mealsNamed(names);
        // The empty callback gives the dialog nothing to do on its own; the tests read meals
        // directly.
        dialog = std::make_unique<REPORTESM>(nullptr, meals, *mealTimes, [] {});
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // The keyboard test needs the dialog active so its keys reach the grid.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    BBROWSER& grid() const { return *dialog->BREPORTES(); }
};

TEST_F(MenuReportsDialog, ItOpensWithBothColumnsWholeAndEightMealsInViewAtTheFirstDiners) {
    const QStringList week{QStringLiteral("Desayuno"), QStringLiteral("Colación"),
                           QStringLiteral("Comida"), QStringLiteral("Cena")};
    QStringList many = week;
    for (int n = 1; n <= 8; ++n)
        many.append(QStringLiteral("Refrigerio %1").arg(n));
    const struct {
        const char* what;
        QStringList names;
    } cases[] = {{"four meals", week}, {"more meals than rows", many}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.names);
        const QWidget& viewport = *grid().viewport();
        const QAbstractItemView& view = grid();  // its cells' widths, as the view measures them
        EXPECT_EQ(grid().horizontalScrollBar()->value(), 0);
        // A maximum of 0 means the horizontal scroll bar has no range: both columns fit in the
        // viewport.
        EXPECT_EQ(grid().horizontalScrollBar()->maximum(), 0);
        for (const int column : {0, kDiners}) {
            EXPECT_GE(grid().columnWidth(column), view.sizeHintForColumn(column));
            EXPECT_GE(grid().columnViewportPosition(column), 0);
            EXPECT_LE(grid().columnViewportPosition(column) + grid().columnWidth(column),
                      viewport.width());
        }
        for (const QString& name : c.names)
            EXPECT_GE(grid().columnWidth(0), grid().fontMetrics().horizontalAdvance(name));
        EXPECT_EQ(grid().verticalScrollBar()->value(), 0);
        // Row 7, the eighth meal, ends inside the viewport.
        EXPECT_LE(grid().rowViewportPosition(7) + grid().rowHeight(7), viewport.height());
        // The current cell starts on the first meal's diners, so typing at once goes there.
        EXPECT_EQ(grid().currentIndex(), dialog->OBREPORTES().index(0, kDiners));
        for (const char* name : {"PCONTINUAR", "PCANCELAR"}) {
            const QRect button = ui::require<QPushButton>(dialog.get(), name)->geometry();
            // Both buttons lie below the grid and inside the dialog.
            EXPECT_GT(button.top(), grid().geometry().bottom()) << name;
            EXPECT_TRUE(dialog->rect().contains(button)) << name;
        }
    }
}

TEST_F(MenuReportsDialog, TheDinersTypedAsItOpensAreTheFirstMeals) {
    open({QStringLiteral("Desayuno"), QStringLiteral("Comida")});
    ASSERT_EQ(QApplication::focusWidget(), &grid());
    QTest::keyClicks(&grid(), QStringLiteral("1"));  // the first key opens the editor
    // The second key goes to the editor the first one opened, which now has the focus, so the cell
    // reads 12.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    ASSERT_TRUE(grid().commitEdit());
    // Committing writes 12 into the first meal; the second keeps its 4.
    EXPECT_EQ(meals[0].diners, 12);
    EXPECT_EQ(meals[1].diners, 4);
}

}  // namespace
}  // namespace vitaplena
