/*
 * Tests the grid_fit helpers on a real QTableView. gridSizeShowing sizes a grid to show a given
 * count of rows, cellWidthShowing and widestCellWidth give the width a text needs, and columnsRoom
 * gives the width the columns can fill without a sideways scroll bar. Each check measures a
 * helper's answer against what the shown view reports, such as scroll bar ranges, viewport size or
 * sizeHintForColumn, so fonts and style are accounted for.
 */
#include "controls/grid_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace vitaplena {
namespace {

// The count of rows the sized grid must show whole; the cases run both below and above it.
constexpr int kRowsInView = 8;

TEST(GridFit, AGridSizedToShowItsRowsShowsEveryColumnWholeAndScrollsNothingSideways) {
    const struct {
        const char* what;
        int points;
        int rows;
    } cases[] = {
        {"fewer rows than shown", 8, 3},
        {"more rows than shown", 8, 12},
        {"a large font", 24, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel model(c.rows, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("Comida"), QStringLiteral("Comensales")});
        for (int row = 0; row < c.rows; ++row) {
            model.setItem(row, 0, new QStandardItem(QStringLiteral("Colación %1").arg(row)));
            model.setItem(row, 1, new QStandardItem(QStringLiteral("999999")));
        }
        QTableView grid;
        QFont font = grid.font();
        font.setPointSize(c.points);
        grid.setFont(font);
        grid.setModel(&model);
        grid.resizeColumnsToContents();
        // The columns are sized to their contents first, so the size asked for must take in every
        // column's width. The checks then find no sideways range and the last column ending inside
        // the viewport.
        grid.resize(gridSizeShowing(grid, kRowsInView));
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        const QWidget& viewport = *grid.viewport();
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(grid.columnViewportPosition(1) + grid.columnWidth(1), viewport.width());
        EXPECT_LE(kRowsInView * grid.verticalHeader()->defaultSectionSize(), viewport.height());
        // A vertical range appears only when the rows outnumber the eight in view: 12 rows do, 3
        // do not.
        EXPECT_EQ(grid.verticalScrollBar()->maximum() > 0, c.rows > kRowsInView);
    }
}

// A column as wide as cellWidthShowing asks holds the text whole, as the
// view itself measures its cells, one pixel less would not.
TEST(GridFit, ACellWidthIsWhatTheGridNeedsToShowItsTextWhole) {
    const struct {
        const char* what;
        int points;
        bool gridLines;
        const char* text;
    } cases[] = {
        {"a small font", 8, true, "cucharadita"},
        {"a large font", 24, true, "cucharadita"},
        {"no grid lines", 12, false, "cucharadita"},
        {"accents", 12, true, "porción"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel model(1, 1);
        model.setItem(0, 0, new QStandardItem(QString::fromUtf8(c.text)));
        QTableView grid;
        QFont font = grid.font();
        font.setPointSize(c.points);
        grid.setFont(font);
        grid.setShowGrid(c.gridLines);
        grid.setModel(&model);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        // The static_cast reaches QAbstractItemView's public sizeHintForColumn, which QTableView
        // overrides as protected; the virtual call still lands in the table's own measure.
        EXPECT_EQ(cellWidthShowing(grid, QString::fromUtf8(c.text)),
                  static_cast<const QAbstractItemView&>(grid).sizeHintForColumn(0));
    }
}

TEST(GridFit, TheWidestCellWidthIsTheWidestTextsAndNoneForNoTexts) {
    QTableView grid;
    const QStringList units{QStringLiteral("g"), QStringLiteral("cucharadita"),
                            QStringLiteral("taza")};
    EXPECT_EQ(widestCellWidth(grid, units), cellWidthShowing(grid, QStringLiteral("cucharadita")));
    // An empty list gives 0 rather than the width of an empty cell.
    EXPECT_EQ(widestCellWidth(grid, {}), 0);
}

// Columns that take the room exactly scroll nothing sideways; a pixel more
// does.
TEST(GridFit, ColumnsFillingTheRoomScrollNothingSideways) {
    const struct {
        const char* what;
        int rows;
        bool rowCaptions;
    } cases[] = {
        {"every row in view", 3, false},
        {"rows past the bottom", 40, false},
        {"row captions shown", 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel model(c.rows, 2);
        QTableView grid;
        grid.verticalHeader()->setVisible(c.rowCaptions);
        grid.setModel(&model);
        grid.resize(400, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setColumnWidth(0, 100);
        // The second column is first given exactly the room left after the first column's 100
        // pixels, then one pixel more; only the wider one may bring a horizontal range. With 40
        // rows a vertical scroll bar appears, and in one case row captions are shown too, both
        // taking width out of the room.
        for (const int beyond : {0, 1}) {
            grid.setColumnWidth(1, columnsRoom(grid) - 100 + beyond);
            // processEvents lets the view redo its layout and scroll ranges before they are
            // checked.
            QApplication::processEvents();
            EXPECT_EQ(grid.horizontalScrollBar()->maximum() > 0, beyond > 0) << beyond;
        }
    }
}

}  // namespace
}  // namespace vitaplena
