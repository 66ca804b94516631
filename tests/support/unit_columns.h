#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFont>
#include <QScrollBar>
#include <QTableView>

namespace vitaplena::testing {

// For a grid of food lines shown in its window: "cucharadita", the widest
// household unit, put in the first line's unit and base unit reads whole in
// both columns, as the grid itself measures its cells, in the grid's font
// and in one half as large again, and the grid scrolls nothing sideways.
inline void expectUnitColumnsHoldTheWidestUnit(QTableView& grid, int unit, int baseUnit) {
    QAbstractItemModel& lines = *grid.model();
    for (const int column : {unit, baseUnit})
        lines.setData(lines.index(0, column), QStringLiteral("cucharadita"));
    const QFont shown = grid.font();
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QFont font = shown;
        if (shown.pointSizeF() > 0)
            font.setPointSizeF(shown.pointSizeF() * scale);
        else
            font.setPixelSize(static_cast<int>(shown.pixelSize() * scale));
        grid.setFont(font);
        QCoreApplication::processEvents();
        for (const int column : {unit, baseUnit})
            EXPECT_GE(grid.columnWidth(column),
                      static_cast<const QAbstractItemView&>(grid).sizeHintForColumn(column))
                << column;
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
    }
    grid.setFont(shown);
}

}  // namespace vitaplena::testing
