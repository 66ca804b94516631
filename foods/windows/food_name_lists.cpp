/*
 * Presents the pick index's sorted names as a flat list model, and a proxy that shows only one
 * contiguous run of those rows. FoodNamesModel reads each name from the index by place, so its row
 * r is place r of the sorted list. NarrowedFoodNames shifts rows by first_, so its row 0 is source
 * row first_. setRun resets the proxy whole, and views reload it rather than follow single rows.
 */
#include "foods/windows/food_name_lists.h"

#include <algorithm>

#include "foods/windows/food_pick_index.h"

namespace vitaplena {

FoodNamesModel::FoodNamesModel(const FoodPickIndex& foods, QObject* parent)
    : QAbstractListModel(parent), foods_(foods) {}

int FoodNamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : foods_.size();
}

QVariant FoodNamesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= foods_.size()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return foods_.shownName(index.row());
}

NarrowedFoodNames::NarrowedFoodNames(QObject* parent) : QAbstractProxyModel(parent) {}

void NarrowedFoodNames::setRun(int first, int last) {
    beginResetModel();
    first_ = first;
    // Clamped so rowCount never goes negative: setRun(5, 3) gives an empty run at 5.
    last_ = std::max(first, last);
    endResetModel();
}

QModelIndex NarrowedFoodNames::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || column != 0 || row < 0 || row >= rowCount()) return {};
    return createIndex(row, column);
}

QModelIndex NarrowedFoodNames::parent(const QModelIndex&) const {
    return {};
}

int NarrowedFoodNames::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : last_ - first_;
}

int NarrowedFoodNames::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QModelIndex NarrowedFoodNames::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || sourceModel() == nullptr) return {};
    return sourceModel()->index(first_ + proxyIndex.row(), 0);
}

QModelIndex NarrowedFoodNames::mapFromSource(const QModelIndex& sourceIndex) const {
    // With first_ 40 and three rows, source row 41 maps to row 1, while source rows 39 and 43 give
    // an invalid index.
    const int row = sourceIndex.row() - first_;
    if (!sourceIndex.isValid() || row < 0 || row >= rowCount()) return {};
    return createIndex(row, 0);
}

}  // namespace vitaplena
