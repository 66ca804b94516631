#pragma once

#include <QAbstractListModel>
#include <QAbstractProxyModel>

namespace vitaplena {

class FoodPickIndex;

// Every name of a food pick-list, in list order, as a combo box lists them.
class FoodNamesModel : public QAbstractListModel {
    Q_OBJECT
  public:
    FoodNamesModel(const FoodPickIndex& foods, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    const FoodPickIndex& foods_;
};

// The run of a FoodNamesModel's rows [first, last) whose names begin with
// the text typed: the narrowed list. Its rows map to the whole list's, so a
// name picked from it is the same row of the pick-list.
class NarrowedFoodNames : public QAbstractProxyModel {
    Q_OBJECT
  public:
    explicit NarrowedFoodNames(QObject* parent);

    void setRun(int first, int last);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

  private:
    int first_ = 0;
    int last_ = 0;
};

}  // namespace vitaplena
