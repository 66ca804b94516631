#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "controls/barrayserver.h"
#include "controls/browsers.h"

namespace vitaplena {
namespace {

// A grid of 12 rows and 14 columns, the first 2 frozen, too small to show
// them all: it scrolls both ways.
class BrowserTopLeftTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<ArrayField> fields{{QStringLiteral("Comida"), 'C', 22, 0}};
        for (int n = 1; n <= 13; ++n)
            fields.push_back({QStringLiteral("N%1").arg(n), 'N', 7, 1});
        table = std::make_unique<BARRAYSERVER>(fields);
        std::vector<BARRAYSERVER::Row> rows;
        for (int r = 1; r <= 12; ++r)
            rows.push_back(BARRAYSERVER::Row{QStringLiteral("Fila %1").arg(r)} +
                           BARRAYSERVER::Row(13, r * 1.0));
        table->USE(rows);
        table->setEditable(5, true);
        grid.setModel(table.get());
        for (int column = 0; column < table->columnCount(); ++column)
            grid.setColumnWidth(column, 85);
        grid.setFrozenColumns(2);
        grid.resize(400, 150);
        grid.show();
        QApplication::setActiveWindow(&grid);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    }

    // The last cell current: the grid scrolled right and down.
    void scrollToTheEnd() {
        grid.setCurrentIndex(table->index(11, 13));
        ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
        ASSERT_GT(grid.verticalScrollBar()->value(), 0);
    }

    std::unique_ptr<BARRAYSERVER> table;
    BBROWSER grid;
};

TEST_F(BrowserTopLeftTest, ScrollsBackBothWaysOntoTheFirstRowsFirstCell) {
    scrollToTheEnd();
    grid.toTopLeft();
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid.currentIndex(), table->index(0, 0));
}

TEST_F(BrowserTopLeftTest, TheFirstCellIsInTheFirstColumnShown) {
    grid.openColumns({7, 3, 0, 9, 10, 11, 12, 13});
    scrollToTheEnd();
    grid.toTopLeft();
    EXPECT_EQ(grid.currentIndex(), table->index(0, 7));
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
}

TEST_F(BrowserTopLeftTest, AnEditInProgressIsDroppedUnsaved) {
    const QModelIndex cell = table->index(11, 5);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("99"));
    grid.toTopLeft();
    EXPECT_FALSE(grid.editedCell().isValid());
    EXPECT_EQ(table->value(11, 5).toDouble(), 12.0);
    EXPECT_EQ(grid.currentIndex(), table->index(0, 0));
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
}

TEST_F(BrowserTopLeftTest, AnEmptyTableLeavesNoCellCurrent) {
    scrollToTheEnd();
    table->USE({});
    grid.toTopLeft();
    EXPECT_FALSE(grid.currentIndex().isValid());
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace vitaplena
