#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <vector>

// The in-memory table of the grid kit: typed fields and rows of values that
// a grid (BBROWSER) shows and, in the columns made editable, edits. The
// record window keeps one per dated page for the page's history; the food
// grids keep their lines in one.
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

    // The role under which data() gives a cell's value as stored.
    static constexpr int StoredRole = Qt::UserRole;

    explicit BARRAYSERVER(std::vector<ArrayField> fields, QObject* parent = nullptr);

    const std::vector<ArrayField>& fields() const { return fields_; }

    // Replaces every row at once: the grids showing the table repaint once.
    void USE(std::vector<Row> rows);

    // The value stored at (row, column); an invalid QVariant outside the table.
    QVariant value(int row, int column) const;
    const std::vector<Row>& rows() const { return rows_; }

    // The 0-based position of the field called name, whatever the letter
    // case; -1 when the table has none.
    int FIELDPOS(const QString& name) const;

    // Writes value as it stands into field column of row (a row shorter than
    // the fields grows to hold it); the grids repaint the cell. False, and
    // nothing written, outside the table.
    bool FIELDPUT(int row, int column, const QVariant& value);

    // Lets the grid edit the cells of column, or stops it. No column is
    // editable until made so.
    void setEditable(int column, bool editable);
    bool isEditable(int column) const;

    // The caption of a column in the grid; the field's name until set. A
    // caption may hold a line break (CR LF) for two lines; the header gets
    // it as a line feed.
    void setCaption(int column, const QString& caption);
    // The caption as set; empty outside the table.
    QString caption(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the value as its field shows it (a number with the
    // field's decimals, halves rounded away from zero as the tables and the
    // prints write them); EditRole: the same text
    // without its outer blanks, as an editor starts from it; StoredRole: the
    // value as stored.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A value an editor hands in, kept as its field keeps it: a number from
    // a number or from text (read as Val reads it: a text without digits is
    // 0), rounded to the field's decimals (halves away from zero); a text cut to the field's
    // length; a date from a date or from a date text (a text that is no date is refused: false,
    // nothing written). Only EditRole writes.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    QString shown(const QVariant& value, const ArrayField& field) const;

    std::vector<ArrayField> fields_;
    std::vector<QString> captions_;
    std::vector<bool> editable_;
    std::vector<Row> rows_;
};

}  // namespace vitaplena
