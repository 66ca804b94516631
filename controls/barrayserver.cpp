/*
 * Keeps an in-memory table for the grid kit. Its fields are fixed at construction; rows are
 * replaced wholesale by USE or changed one cell at a time by FIELDPUT. Captions and editable flags
 * are vectors sized to the fields and indexed by column. data() turns a stored value into text
 * through shown(), using the field's type and decimals. setData() first passes an editor's value
 * through kept() to put it in its field's form, and only then does FIELDPUT store it and signal
 * the grids. Rows may be shorter than the fields: reading past a row's end gives an invalid
 * QVariant, and writing there grows the row.
 */
#include "controls/barrayserver.h"

#include <QDate>
#include <utility>

#include "controls/valor.h"
#include "platform/ui/date_text.h"
#include "xbase/expr/number_format.h"
#include "xbase/number_text.h"

namespace vitaplena {
namespace {

// value as field keeps it; an invalid QVariant for a text that is no date.
QVariant kept(const QVariant& value, const ArrayField& field) {
    switch (field.type) {
        case 'N':
            // VALORF reads the value, then it is rounded to the field's decimals: 2.5 with no
            // decimals is kept as 3.
            return xbase::expr::roundHalfAway(VALORF(value), field.decimals);
        case 'D': {
            // A QDate passes through as it stands, even a null one.
            if (value.typeId() == QMetaType::QDate) return value;
            const ui::DateReading reading = ui::readDate(value.toString());
            // An unreadable text gives an invalid QVariant, which setData takes as a refusal.
            return reading.ok() ? QVariant(ui::toQDate(reading.date)) : QVariant();
        }
        default:
            // Text and any other type is cut to the field's length: "ABCDEFGHIJKL" in a field of
            // 10 keeps "ABCDEFGHIJ".
            return value.toString().left(field.length);
    }
}

}  // namespace

BARRAYSERVER::BARRAYSERVER(std::vector<ArrayField> fields, QObject* parent)
    : QAbstractTableModel(parent), fields_(std::move(fields)), editable_(fields_.size(), false) {
    for (const ArrayField& field : fields_)
        captions_.push_back(field.name);
}

void BARRAYSERVER::USE(std::vector<Row> rows) {
    // The reset brackets the swap so that views drop their indexes into the old rows before they
    // go.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QVariant BARRAYSERVER::value(int row, int column) const {
    // A negative index, or a row past the table, gives an invalid QVariant.
    if (row < 0 || row >= rowCount() || column < 0) return {};
    const Row& values = rows_[static_cast<size_t>(row)];
    return column < values.size() ? values[column] : QVariant();
}

int BARRAYSERVER::FIELDPOS(const QString& name) const {
    // A linear scan: with duplicate names, the first match wins.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

bool BARRAYSERVER::FIELDPUT(int row, int column, const QVariant& value) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return false;
    Row& values = rows_[static_cast<size_t>(row)];
    // Pads with invalid values up to column: a row holding 2 values written at column 4 grows to
    // 5.
    while (values.size() <= column)
        values.append(QVariant());
    values[column] = value;
    const QModelIndex cell = index(row, column);
    // Only this cell, for the display and edit roles, is signalled as changed.
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void BARRAYSERVER::setEditable(int column, bool editable) {
    // An out-of-range column is ignored without any signal.
    if (column < 0 || column >= columnCount()) return;
    editable_[static_cast<size_t>(column)] = editable;
}

bool BARRAYSERVER::isEditable(int column) const {
    return column >= 0 && column < columnCount() && editable_[static_cast<size_t>(column)];
}

void BARRAYSERVER::setCaption(int column, const QString& caption) {
    if (column < 0 || column >= columnCount()) return;
    captions_[static_cast<size_t>(column)] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString BARRAYSERVER::caption(int column) const {
    if (column < 0 || column >= columnCount()) return {};
    return captions_[static_cast<size_t>(column)];
}

int BARRAYSERVER::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent never has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BARRAYSERVER::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant BARRAYSERVER::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columnCount()) return {};
    const ArrayField& field = fields_[static_cast<size_t>(index.column())];
    if (role == Qt::TextAlignmentRole) {
        // Numbers sit to the right and other types to the left, both centred vertically.
        const Qt::Alignment side = field.type == 'N' ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant::fromValue(side | Qt::AlignVCenter);
    }
    if (role == StoredRole) return value(index.row(), index.column());
    // The display text without its outer blanks.
    if (role == Qt::EditRole) return shown(value(index.row(), index.column()), field).trimmed();
    if (role != Qt::DisplayRole) return {};
    return shown(value(index.row(), index.column()), field);
}

Qt::ItemFlags BARRAYSERVER::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The editable flag is added only for columns made editable.
    return isEditable(index.column()) ? flags | Qt::ItemIsEditable : flags;
}

bool BARRAYSERVER::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() >= columnCount()) return false;
    const QVariant stored = kept(value, fields_[static_cast<size_t>(index.column())]);
    // A refused date leaves the cell unchanged and reports false.
    if (!stored.isValid()) return false;
    return FIELDPUT(index.row(), index.column(), stored);
}

QVariant BARRAYSERVER::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= columnCount()) return {};
    // The grid's header breaks a caption only at a bare line feed.
    QString caption = captions_[static_cast<size_t>(section)];
    // replace works on the copy, so the stored caption keeps its CR LF.
    return caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString BARRAYSERVER::shown(const QVariant& value, const ArrayField& field) const {
    if (value.typeId() == QMetaType::QDate) return ui::shownDateText(ui::fromQDate(value.toDate()));
    // A QString in a number column is not formatted: it shows as typed.
    if (field.type == 'N' && value.canConvert<double>() && value.typeId() != QMetaType::QString)
        // Rounded as the tables and the prints write numbers: halves away
        // from zero, judged on the decimal value (0.85 shows 0.9 with one).
        return QString::fromStdString(xbase::formatFixed(value.toDouble(), field.decimals));
    return value.toString();
}

}  // namespace vitaplena
