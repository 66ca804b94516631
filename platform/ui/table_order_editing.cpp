#include <QEvent>
#include <QWidget>
#include <optional>

#include "platform/ui/caption_text.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_text.h"
#include "platform/ui/kept_number.h"
#include "platform/ui/quoted_text.h"
#include "platform/ui/table_order_model.h"
#include "platform/ui/typed_number.h"
#include "xbase/error.h"
#include "xbase/place_kept.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"

namespace vitaplena::ui {
namespace {

bool numberField(const xbase::FieldDescriptor& field) {
    return field.type == 'N' || field.type == 'F';
}

// The value typed text stands for in field; none for a text that is no
// value of the field's kind.
std::optional<xbase::Value> typedValue(const xbase::FieldDescriptor& field, const QString& text) {
    if (numberField(field)) {
        const std::optional<double> number = typedNumber(text);
        if (!number) return std::nullopt;
        return xbase::Value::numeric(*number);
    }
    try {
        return fieldValue(field, text);
    } catch (const xbase::Error&) {
        return std::nullopt;
    }
}

// Why typed text was not taken in a field of column.
QString notAValue(const xbase::FieldDescriptor& field, const QString& text, const QString& column) {
    if (numberField(field)) return notANumberMessage(text, column);
    return QStringLiteral("«%1» no es un valor válido para la columna «%2».")
        .arg(quotedText(text), oneLineCaption(column));
}

// Why a number too wide for field, named column, was not taken.
QString tooLargeNumber(const xbase::FieldDescriptor& field, const QString& column) {
    return QStringLiteral(
               "El valor de «%1» es demasiado grande para la columna, que guarda a lo más %2; "
               "el renglón quedó como estaba.")
        .arg(oneLineCaption(column), largestKept(field.length, field.decimals));
}

// Why a value of the edited column, named column, was not taken: with the
// record's other values it derives a value too wide for its field; the
// edited field takes at most largest with them.
QString tooLargeForTheRow(const QString& column, const QString& largest) {
    return QStringLiteral(
               "El valor de «%1» es demasiado grande con los demás valores del renglón, que "
               "admiten a lo más %2; el renglón quedó como estaba.")
        .arg(oneLineCaption(column), largest);
}

// Why a write of field, named column, failed with error.
QString refusal(const xbase::Error& error, const xbase::FieldDescriptor& field,
                const QString& column) {
    switch (error.code()) {
        case xbase::ErrorCode::Overflow:
            if (!numberField(field))
                return QStringLiteral(
                           "El valor de «%1» es demasiado grande para la columna; el renglón "
                           "quedó como estaba.")
                    .arg(oneLineCaption(column));
            return tooLargeNumber(field, column);
        case xbase::ErrorCode::LockFailed:
            return QStringLiteral("El renglón está en uso en otra estación; intente de nuevo.");
        default:
            return QStringLiteral("No se pudo guardar el cambio de «%1»: %2")
                .arg(oneLineCaption(column), failureText(error));
    }
}

}  // namespace

void TableOrderModel::setEditable(DeriveFields derive) {
    editable_ = true;
    derive_ = std::move(derive);
}

Qt::ItemFlags TableOrderModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!editable_ || !index.isValid()) return flags;
    const TableColumn& column = columns_[static_cast<size_t>(index.column())];
    if (column.text) return flags;
    return flags | (column.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool TableOrderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable_ || !checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    const size_t column = static_cast<size_t>(index.column());
    if (columns_[column].text) return false;
    const size_t field = fields_[column];
    const bool check = columns_[column].checkBox;
    if (role != (check ? Qt::CheckStateRole : Qt::EditRole)) return false;
    if (check) {
        const bool checked = value.toInt() == Qt::Checked;
        return writeRow(index.row(), field, xbase::Value::ofLogical(checked));
    }
    const xbase::FieldDescriptor& descriptor = table_.field(field);
    const QString text = value.toString();
    const std::optional<xbase::Value> typed = typedValue(descriptor, text);
    if (!typed) {
        // A run of digits no double holds is a number all the same, too large.
        emit writeRefused(numberField(descriptor) && tooLargeToHold(text)
                              ? tooLargeNumber(descriptor, columnName(field))
                              : notAValue(descriptor, text, columnName(field)));
        return false;
    }
    return writeRow(index.row(), field, *typed);
}

bool TableOrderModel::writeRow(int row, size_t field, const xbase::Value& value) {
    const uint32_t recno = recnoAt(row);
    if (recno == 0) return false;
    size_t writing = field;
    QString writingName = columnName(field);
    QString editedLargest;
    try {
        const xbase::PlaceKept kept(table_);
        table_.goTo(recno);
        xbase::RecordLock lock(table_, recno);
        std::vector<std::pair<size_t, xbase::Value>> former;
        try {
            putRemembering(field, value, former);
            for (const FieldWrite& write : derivedWrites(field)) {
                writing = fieldNamed(write.field);
                writingName = write.caption.isEmpty() ? columnName(writing) : write.caption;
                editedLargest = write.editedLargest;
                putRemembering(writing, write.value, former);
            }
        } catch (const xbase::Error&) {
            // The lock's release writes what the record holds: it must hold
            // what it held before the edit.
            for (auto it = former.rbegin(); it != former.rend(); ++it)
                table_.put(it->first, it->second);
            throw;
        }
        table_.commit();
    } catch (const xbase::Error& error) {
        const bool edited = error.code() == xbase::ErrorCode::Overflow && !editedLargest.isEmpty();
        emit writeRefused(edited ? tooLargeForTheRow(columnName(field), editedLargest)
                                 : refusal(error, table_.field(writing), writingName));
        return false;
    }
    cache_.erase(recno);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    // A changed key moves the row to its place in the order.
    refresh();
    return true;
}

std::vector<FieldWrite> TableOrderModel::derivedWrites(size_t field) const {
    return derive_ ? derive_(table_, field) : std::vector<FieldWrite>{};
}

size_t TableOrderModel::fieldNamed(const std::string& name) const {
    const auto field = table_.fieldIndex(name);
    if (!field)
        throw xbase::Error(xbase::ErrorCode::NotFound, "grid",
                           table_.alias() + ": no field " + name);
    return *field;
}

void TableOrderModel::putRemembering(size_t field, const xbase::Value& value,
                                     std::vector<std::pair<size_t, xbase::Value>>& former) {
    former.emplace_back(field, table_.get(field));
    table_.put(field, value);
}

QString TableOrderModel::columnName(size_t field) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (!columns_[i].text && fields_[i] == field) return columns_[i].caption;
    return QString::fromStdString(table_.field(field).name);
}

void TableOrderModel::refreshOnFocusAndEvery(QWidget& view, int intervalMs,
                                             std::function<bool()> tableStands) {
    tableStands_ = std::move(tableStands);
    if (focusWatched_) focusWatched_->removeEventFilter(this);
    focusWatched_ = &view;
    view.installEventFilter(this);
    refresher_.disconnect();
    connect(&refresher_, &QTimer::timeout, this, &TableOrderModel::refreshWhileTheTableStands);
    refresher_.start(intervalMs);
}

bool TableOrderModel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == focusWatched_ && event->type() == QEvent::FocusIn) refreshWhileTheTableStands();
    return QAbstractTableModel::eventFilter(watched, event);
}

void TableOrderModel::refreshWhileTheTableStands() {
    if (!tableStands_ || tableStands_()) refresh();
}

}  // namespace vitaplena::ui
