#include "platform/ui/field_value.h"

#include <QDate>

#include "platform/ui/date_text.h"
#include "platform/ui/memo_text.h"
#include "xbase/table.h"

namespace vitaplena::ui {
namespace {

bool isNumeric(char type) {
    return type == 'N' || type == 'F' || type == 'I' || type == 'B' || type == 'Y';
}

}  // namespace

QVariant readField(const xbase::Table& table, const xbase::FieldDescriptor& field) {
    if (isNumeric(field.type)) return table.getNumber(field.name);
    if (field.type == 'D') return toQDate(table.getDate(field.name));
    if (field.type == 'L') return table.getLogical(field.name);
    if (field.type == 'M') return QString::fromStdString(table.getString(field.name));
    return QString::fromStdString(table.getText(field.name));
}

void writeField(xbase::Table& table, const xbase::FieldDescriptor& field, const QVariant& value) {
    if (isNumeric(field.type))
        table.putNumber(field.name, value.toDouble());
    else if (field.type == 'D')
        table.putDate(field.name, fromQDate(value.toDate()));
    else if (field.type == 'L')
        table.putLogical(field.name, value.toBool());
    else if (field.type == 'M')
        table.putString(field.name, memoText(value.toString()).toStdString());
    else
        table.putString(field.name, value.toString().toStdString());
}

bool fitsField(const xbase::FieldDescriptor& field, const QVariant& value) {
    const int kind = value.typeId();
    if (isNumeric(field.type)) {
        bool ok = false;
        value.toDouble(&ok);
        return ok && kind != QMetaType::Bool && kind != QMetaType::QDate;
    }
    if (field.type == 'D') return kind == QMetaType::QDate;
    if (field.type == 'L') return kind == QMetaType::Bool;
    return kind == QMetaType::QString;
}

}  // namespace vitaplena::ui
