#include "platform/ui/field_display.h"

#include <QDate>

#include "xbase/codepage.h"
#include "xbase/number_text.h"

namespace vitaplena::ui {
namespace {

QString text(const std::string& cp1252) {
    return QString::fromStdString(xbase::cp1252ToUtf8(cp1252));
}

QString withoutTrailingBlanks(QString shown) {
    qsizetype end = shown.size();
    while (end > 0 && shown[end - 1] == u' ')
        --end;
    shown.truncate(end);
    return shown;
}

QString dateText(xbase::Date date) {
    if (date.empty()) return {};
    return QDate(date.year(), date.month(), date.day()).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QString fieldDisplayText(const xbase::FieldDescriptor& field, const xbase::Value& value) {
    switch (value.type) {
        case xbase::ValueType::Character:
            return withoutTrailingBlanks(text(value.text));
        case xbase::ValueType::Memo:
            return text(value.text);
        case xbase::ValueType::Numeric:
            return QString::fromStdString(xbase::formatFixed(value.number, field.decimals));
        case xbase::ValueType::Date:
            return dateText(value.date);
        case xbase::ValueType::Logical:
            return value.logical ? QStringLiteral("T") : QStringLiteral("F");
        case xbase::ValueType::Nil:
            break;
    }
    return {};
}

}  // namespace vitaplena::ui
