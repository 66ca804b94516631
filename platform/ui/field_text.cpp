#include "platform/ui/field_text.h"

#include "platform/ui/date_text.h"
#include "platform/ui/typed_number.h"
#include "xbase/codepage.h"
#include "xbase/error.h"
#include "xbase/number_text.h"

namespace vitaplena::ui {
namespace {

QString text(const std::string& cp1252) {
    return QString::fromStdString(xbase::cp1252ToUtf8(cp1252));
}

// The user reads this text in the browser's box: it is Spanish, like every text of the screens.
[[noreturn]] void refuse(const xbase::FieldDescriptor& field, const QString& what) {
    throw xbase::Error(xbase::ErrorCode::Type, "edit",
                       "el campo " + field.name + " " + what.toStdString());
}

xbase::Value numberValue(const xbase::FieldDescriptor& field, const QString& input) {
    if (input.trimmed().isEmpty()) return xbase::Value::numeric(0);
    const std::optional<double> number = heldNumber(input.trimmed());
    if (!number) refuse(field, QStringLiteral("admite solo un número"));
    return xbase::Value::numeric(*number);
}

xbase::Value dateValue(const xbase::FieldDescriptor& field, const QString& input) {
    const DateReading reading = readDate(input.trimmed());
    if (!reading.ok()) refuse(field, QStringLiteral("admite solo una fecha dd/mm/aaaa"));
    return xbase::Value::ofDate(reading.date);
}

xbase::Value logicalValue(const xbase::FieldDescriptor& field, const QString& input) {
    const QString flag = input.trimmed().toUpper();
    if (flag == u"T" || flag == u"Y") return xbase::Value::ofLogical(true);
    if (flag == u"F" || flag == u"N" || flag.isEmpty()) return xbase::Value::ofLogical(false);
    refuse(field, QStringLiteral("admite solo T o F"));
}

}  // namespace

QString fieldText(const xbase::FieldDescriptor& field, const xbase::Value& value) {
    switch (value.type) {
        case xbase::ValueType::Character: {
            QString shown = text(value.text);
            while (shown.endsWith(u' '))
                shown.chop(1);
            return shown;
        }
        case xbase::ValueType::Memo:
            return text(value.text);
        case xbase::ValueType::Numeric:
            return QString::fromStdString(xbase::formatFixed(value.number, field.decimals));
        case xbase::ValueType::Date:
            return shownDateText(value.date);
        case xbase::ValueType::Logical:
            return value.logical ? QStringLiteral("T") : QStringLiteral("F");
        case xbase::ValueType::Nil:
            break;
    }
    return {};
}

bool editableField(const xbase::FieldDescriptor& field) {
    return QStringLiteral("CNFDLM").contains(QChar::fromLatin1(field.type));
}

xbase::Value fieldValue(const xbase::FieldDescriptor& field, const QString& input) {
    switch (field.type) {
        case 'C':
        case 'M':
            return xbase::Value::character(xbase::utf8ToCp1252(input.toStdString()));
        case 'N':
        case 'F':
            return numberValue(field, input);
        case 'D':
            return dateValue(field, input);
        case 'L':
            return logicalValue(field, input);
        default:
            refuse(field, QStringLiteral("no se puede cambiar en este visor"));
    }
}

}  // namespace vitaplena::ui
