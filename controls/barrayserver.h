#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <vector>

// The in-memory table of the grid kit: typed fields and rows of values that
// a grid (BBROWSER) shows. The record window keeps one per dated page for
// the page's history.
namespace vitaplena {

// One field of an in-memory table: a name, a type ('D' date, 'N' number,
// 'C' text), a length and decimals, as a DBF field is declared.
struct ArrayField {
    QString name;
    char type = 'C';
    int length = 10;
    int decimals = 0;
};

class BARRAYSERVER : public QAbstractTableModel {
    Q_OBJECT
  public:
    // A row holds one value per field, in field order: a QDate for a date
    // (null while empty), a double for a number, a QString for a text. A
    // value of another kind than its field's is shown as it stands (a text
    // in a date column shows unchanged).
    using Row = QVariantList;

    explicit BARRAYSERVER(std::vector<ArrayField> fields, QObject* parent = nullptr);

    const std::vector<ArrayField>& fields() const { return fields_; }

    // Replaces every row at once: the grids showing the table repaint once.
    void USE(std::vector<Row> rows);

    // The value stored at (row, column); an invalid QVariant outside the table.
    QVariant value(int row, int column) const;
    const std::vector<Row>& rows() const { return rows_; }

    // The caption of a column in the grid; the field's name until set. A
    // caption may hold a line break (CR LF) for two lines; the header gets
    // it as a line feed.
    void setCaption(int column, const QString& caption);
    // The caption as set; empty outside the table.
    QString caption(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QString shown(const QVariant& value, const ArrayField& field) const;

    std::vector<ArrayField> fields_;
    std::vector<QString> captions_;
    std::vector<Row> rows_;
};

}  // namespace vitaplena
