#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QModelIndex>
#include <QString>
#include <QTest>

namespace vitaplena::testing {

// Types text into a cell of grid as the user does: the grid takes the focus,
// the first key opens the cell's editor and the rest go into it.
inline void typeIntoCell(QAbstractItemView& grid, const QModelIndex& cell, const QString& text) {
    grid.setFocus();
    grid.setCurrentIndex(cell);
    QTest::keyClicks(&grid, text.left(1));
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
}

// Enter in the editor typed into: the grid ends the edit once the key is
// handled.
inline void acceptTypedCell() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

}  // namespace vitaplena::testing
