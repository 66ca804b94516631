/*
 * Tests the MENUREPS page built over menuReportChoices(). Its list holds two reports in three
 * columns (number, title and file), shows only the first two columns and lets no cell be edited.
 * The chosen report follows the grid's current row and falls back to the first when no row is
 * current. Showing the page hands the focus to its list. Each test gets a fresh window with an
 * edit laid out above the page.
 */
#include "foods/windows/menureps.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "controls/barrayserver.h"
#include "controls/browsers.h"

namespace vitaplena {
namespace {

// The page inside a window beside an edit that holds the focus first.
struct MenuRepsPage : ::testing::Test {
    QWidget window;
    // Both widgets are children of window, so they must be declared after it: window exists when
    // they are made and deletes them when it goes.
    QLineEdit* edit = new QLineEdit(&window);
    MENUREPS* page = new MENUREPS(&window, menuReportChoices());

    // The edit goes into the layout first, ahead of the page, so it can hold the focus before the
    // page is shown.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(page);
    }
};

TEST_F(MenuRepsPage, ListsTheMenuPrintsByNumberAndTitleAndEditsNothing) {
    const BARRAYSERVER& list = *page->OBREPORTES();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.value(0, 1).toString(), QStringLiteral("Aportación Nutrimental"));
    EXPECT_EQ(list.value(1, 1).toString(), QStringLiteral("Platillos"));
    EXPECT_EQ(list.value(1, 2).toString(), QStringLiteral("MenuPlatillos.rpt"));
    const BBROWSERPME& grid = *page->DBREPORTES();
    EXPECT_FALSE(grid.isColumnHidden(0));
    EXPECT_FALSE(grid.isColumnHidden(1));
    // Column 2 holds the report's file name, which chosenReport() reads but the grid hides.
    EXPECT_TRUE(grid.isColumnHidden(2));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_FALSE(list.flags(list.index(row, column)) & Qt::ItemIsEditable);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Reportes"));
    EXPECT_EQ(page->property("helpTopic").toString(), QStringLiteral("Recordatorio"));
}

TEST_F(MenuRepsPage, TheChosenPrintIsTheCurrentRowTheFirstAtFirst) {
    EXPECT_EQ(page->chosenReport().file, QStringLiteral("MenuAporNutrim.rpt"));
    page->DBREPORTES()->setCurrentIndex(page->OBREPORTES()->index(1, 1));
    EXPECT_EQ(page->chosenReport().number, 2);
    EXPECT_EQ(page->chosenReport().file, QStringLiteral("MenuPlatillos.rpt"));
    // An invalid index leaves no row current, and the choice then falls back to report number 1.
    page->DBREPORTES()->setCurrentIndex({});
    EXPECT_EQ(page->chosenReport().number, 1);
}

TEST_F(MenuRepsPage, ShowingThePageGivesItsListTheFocus) {
    // The page is hidden first so that show() below is a real change from hidden to shown. The
    // edit takes the focus before it, so the list can only get the focus by the page being shown.
    page->hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    page->show();
    EXPECT_TRUE(page->DBREPORTES()->hasFocus());
}

}  // namespace
}  // namespace vitaplena
