#include "controls/barrayserver.h"

#include <QDate>
#include <utility>

#include "platform/ui/date_text.h"

namespace vitaplena {

BARRAYSERVER::BARRAYSERVER(std::vector<ArrayField> fields, QObject* parent)
    : QAbstractTableModel(parent), fields_(std::move(fields)) {
    for (const ArrayField& field : fields_)
        captions_.push_back(field.name);
}

void BARRAYSERVER::USE(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QVariant BARRAYSERVER::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0) return {};
    const Row& values = rows_[static_cast<size_t>(row)];
    return column < values.size() ? values[column] : QVariant();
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
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BARRAYSERVER::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant BARRAYSERVER::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columnCount()) return {};
    const ArrayField& field = fields_[static_cast<size_t>(index.column())];
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment side = field.type == 'N' ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant::fromValue(side | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    return shown(value(index.row(), index.column()), field);
}

QVariant BARRAYSERVER::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= columnCount()) return {};
    // The grid's header breaks a caption only at a bare line feed.
    QString caption = captions_[static_cast<size_t>(section)];
    return caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString BARRAYSERVER::shown(const QVariant& value, const ArrayField& field) const {
    if (value.typeId() == QMetaType::QDate) return ui::shownDateText(ui::fromQDate(value.toDate()));
    if (field.type == 'N' && value.canConvert<double>() && value.typeId() != QMetaType::QString)
        return QString::number(value.toDouble(), 'f', field.decimals);
    return value.toString();
}

}  // namespace vitaplena
