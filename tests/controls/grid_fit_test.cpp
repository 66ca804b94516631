#include "controls/grid_fit.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace vitaplena {
namespace {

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
        grid.resize(gridSizeShowing(grid, kRowsInView));
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        const QWidget& viewport = *grid.viewport();
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(grid.columnViewportPosition(1) + grid.columnWidth(1), viewport.width());
        EXPECT_LE(kRowsInView * grid.verticalHeader()->defaultSectionSize(), viewport.height());
        EXPECT_EQ(grid.verticalScrollBar()->maximum() > 0, c.rows > kRowsInView);
    }
}

}  // namespace
}  // namespace vitaplena
