#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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

// Tab in the editor typed into: the edit ends and the next editable cell's
// editor opens on what that cell holds. Returns what the new editor shows
// selected.
inline QString tabToNextCell() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QWidget* next = QApplication::focusWidget();
    if (auto* list = qobject_cast<QComboBox*>(next)) next = list->lineEdit();
    const auto* line = qobject_cast<QLineEdit*>(next);
    return line != nullptr ? line->selectedText() : QString();
}

}  // namespace vitaplena::testing
