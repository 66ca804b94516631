#pragma once

#include <QTableView>
#include <QWidget>

namespace vitaplena {

// A grid of saved items the user picks one whole row of, never editing a
// cell, and without row numbers.
void pickWholeRows(QTableView& grid);

// A Grid over parent that picks whole rows: the maker of a layout's list.
template <typename Grid>
QWidget* makeWholeRowPicker(QWidget* parent) {
    auto* grid = new Grid(parent);
    pickWholeRows(*grid);
    return grid;
}

}  // namespace vitaplena
