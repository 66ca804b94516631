#include "platform/report/value_format.h"

#include <algorithm>
#include <string>

#include "platform/ui/date_text.h"
#include "platform/ui/program_locale.h"
#include "xbase/codepage.h"
#include "xbase/expr/number_format.h"

namespace vitaplena::report {
namespace {

QString groupThousands(const QString& number) {
    const qsizetype point = number.indexOf('.');
    const qsizetype intEnd = point < 0 ? number.size() : point;
    const qsizetype intStart = number.startsWith('-') ? 1 : 0;
    QString out = number;
    for (qsizetype i = intEnd - 3; i > intStart; i -= 3)
        out.insert(i, ',');
    return out;
}

QString formatNumber(const xbase::Value& value, const ValueFormat& format) {
    const int decimals =
        std::clamp(format.decimals.value_or(value.decimals), 0, xbase::expr::kMaxDecimals);
    double n = xbase::expr::roundHalfAway(value.number, decimals);
    if (n == 0) n = 0;  // no "-0.00"
    if (format.blankZero && n == 0) return {};
    std::string text;
    xbase::expr::formatNumberAtLeast(n, 1, decimals, text);
    const QString out = QString::fromStdString(text).trimmed();
    return format.thousands ? groupThousands(out) : out;
}

}  // namespace

QString formatValue(const xbase::Value& value, const ValueFormat& format) {
    switch (value.type) {
        case xbase::ValueType::Character:
        case xbase::ValueType::Memo: {
            QString text = QString::fromStdString(xbase::cp1252ToUtf8(value.text));
            if (!format.trim) return text;
            while (!text.isEmpty() && text.back().isSpace())
                text.chop(1);
            return text;
        }
        case xbase::ValueType::Numeric:
            return formatNumber(value, format);
        case xbase::ValueType::Date:
            return ui::patternDateText(value.date, format.date, ui::programLocale());
        case xbase::ValueType::Logical:
            return value.logical ? QStringLiteral("Sí") : QStringLiteral("No");
        case xbase::ValueType::Nil:
            return {};
    }
    return {};
}

}  // namespace vitaplena::report
