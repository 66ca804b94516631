#include "shell/dbf_table_model.h"

#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_text.h"
#include "xbase/error.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// Numbers line up on their decimals; everything else reads from the left.
QVariant alignmentOf(const xbase::FieldDescriptor& field) {
    const bool number = QStringLiteral("NFIBY").contains(QChar::fromLatin1(field.type));
    return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
}

}  // namespace

DbfTableModel::DbfTableModel(xbase::Table& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    for (table_.goTop(); !table_.eof(); table_.skip())
        recnos_.push_back(table_.recno());
}

int DbfTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(recnos_.size());
}

int DbfTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.fieldCount());
}

QVariant DbfTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto field = static_cast<size_t>(index.column());
    if (role == Qt::TextAlignmentRole) return alignmentOf(table_.field(field));
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    try {
        const uint32_t recno = recnoAt(index.row());
        if (table_.recno() != recno || table_.eof()) table_.goTo(recno);
        return ui::fieldText(table_.field(field), table_.get(field));
    } catch (const xbase::Error& error) {
        return QStringLiteral("<ilegible: %1>").arg(ui::failureText(error));
    }
}

QVariant DbfTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return recnoAt(section);
    return QString::fromStdString(table_.field(static_cast<size_t>(section)).name);
}

Qt::ItemFlags DbfTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && !table_.readOnly() &&
        ui::editableField(table_.field(static_cast<size_t>(index.column()))))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DbfTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (data(index, Qt::EditRole) == value) return true;
    const auto field = static_cast<size_t>(index.column());
    xbase::Value converted;
    try {
        converted = ui::fieldValue(table_.field(field), value.toString());
    } catch (const xbase::Error& refusal) {
        // Its words are the program's own, in Spanish, and name the field.
        emit writeFailed(QString::fromStdString(refusal.description()));
        return false;
    }
    try {
        write(recnoAt(index.row()), field, converted);
    } catch (const xbase::Error& error) {
        emit writeFailed(ui::failureText(error));
        return false;
    }
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void DbfTableModel::write(uint32_t recno, size_t field, const xbase::Value& value) {
    table_.goTo(recno);
    const xbase::RecordLock lock(table_, recno);
    table_.put(field, value);
    table_.commit();
}

}  // namespace vitaplena
