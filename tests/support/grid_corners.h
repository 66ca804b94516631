#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>

#include "controls/browsers.h"

// Where the grids of a window's pages stand: moved away from their top-left
// corner as a user leaves them, and checked back at it.
namespace vitaplena::testing {

// Whether some grid was left scrolled down, and some scrolled right.
struct GridsScrolled {
    bool down = false;
    bool right = false;
};

// grid as a user leaves it: its last column widened past its edge, on the
// last row of that column, scrolled to the end both ways.
inline void moveGridToItsEnd(BBROWSER& grid) {
    const QAbstractItemModel* table = grid.model();
    const QHeaderView& header = *grid.horizontalHeader();
    const int last = header.logicalIndex(header.count() - 1);
    grid.setColumnWidth(last, grid.columnWidth(last) + grid.viewport()->width());
    QCoreApplication::processEvents();
    if (table != nullptr && table->rowCount() > 0)
        grid.setCurrentIndex(table->index(table->rowCount() - 1, last));
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
}

// Every grid of every page of tabs moved to its end, each page shown first;
// the first page is shown again after.
inline GridsScrolled scrollEveryGrid(QTabWidget& tabs) {
    GridsScrolled scrolled;
    for (int tab = 0; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        QCoreApplication::processEvents();
        for (BBROWSER* grid : tabs.widget(tab)->findChildren<BBROWSER*>()) {
            moveGridToItsEnd(*grid);
            scrolled.down = scrolled.down || grid->verticalScrollBar()->value() > 0;
            scrolled.right = scrolled.right || grid->horizontalScrollBar()->value() > 0;
        }
    }
    tabs.setCurrentIndex(0);
    return scrolled;
}

// Every grid under pages at its top-left corner, a grid with rows on the
// first row of its first shown column; some grid has rows when rowsShown.
inline void expectEveryGridAtTheTopLeft(const QWidget& pages, bool rowsShown) {
    const QList<BBROWSER*> grids = pages.findChildren<BBROWSER*>();
    ASSERT_FALSE(grids.isEmpty());
    int withRows = 0;
    for (const BBROWSER* grid : grids) {
        SCOPED_TRACE(grid->parentWidget()->objectName().toStdString() + "." +
                     grid->objectName().toStdString());
        EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
        if (grid->model() == nullptr || grid->model()->rowCount() == 0) continue;
        ++withRows;
        const QHeaderView& header = *grid->horizontalHeader();
        int first = 0;
        while (grid->isColumnHidden(header.logicalIndex(first)))
            ++first;
        EXPECT_EQ(grid->currentIndex().row(), 0);
        EXPECT_EQ(grid->currentIndex().column(), header.logicalIndex(first));
    }
    EXPECT_EQ(withRows > 0, rowsShown);
}

}  // namespace vitaplena::testing
