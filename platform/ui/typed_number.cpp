#include "platform/ui/typed_number.h"

namespace vitaplena::ui {

std::optional<double> plainDecimal(QStringView text) {
    int digits = 0;
    int points = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    // Only digits and one point are left: the C locale's reading is exact.
    return text.toString().toDouble();
}

std::optional<double> typedNumber(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty()) return 0.0;
    if (!trimmed.startsWith(u'-')) return plainDecimal(trimmed);
    const std::optional<double> magnitude = plainDecimal(trimmed.mid(1));
    if (!magnitude) return std::nullopt;
    return 0.0 - *magnitude;  // "-0" is 0, never a negative zero
}

QString notANumberMessage(const QString& typed, const QString& column) {
    return QStringLiteral(
               "«%1» no es un número válido para «%2». Escriba números con punto decimal, por "
               "ejemplo 1.5.")
        .arg(typed.trimmed(), column.simplified());
}

}  // namespace vitaplena::ui
