#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

namespace xbase {
class Table;
struct Value;
}  // namespace xbase

namespace vitaplena {

// Any table as a grid: one row per record in record order (deleted records
// left out while they are hidden), one column per field. A change is written
// at once under a lock on its record, read afresh from the file.
class DbfTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Reads where every record lies. Throws xbase::Error when a record cannot
    // be read. REQUIRES: table outlives the model.
    explicit DbfTableModel(xbase::Table& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The record number shown in a row.
    uint32_t recnoAt(int row) const { return recnos_.at(static_cast<size_t>(row)); }

  signals:
    // A change could not be written; message says why.
    void writeFailed(const QString& message);

  private:
    void write(uint32_t recno, size_t field, const xbase::Value& value);

    xbase::Table& table_;
    std::vector<uint32_t> recnos_;
};

}  // namespace vitaplena
