#include "platform/ui/typed_number.h"

#include <cmath>

#include "platform/ui/caption_text.h"
#include "platform/ui/quoted_text.h"

namespace vitaplena::ui {
namespace {

// A digit other than 0 before the exponent, if any: the text stands for a
// number that is not zero.
bool namesNonZero(QStringView text) {
    for (const QChar c : text) {
        if (c == u'e' || c == u'E') return false;
        if (c >= u'1' && c <= u'9') return true;
    }
    return false;
}

}  // namespace

std::optional<double> heldNumber(QStringView text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    // toDouble says no for a text that is no number (0) and for a number out
    // of a double's range (infinity, or 0 when too small), and yes to "inf":
    // the value decides. A number merely small is read as the nearest double.
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0 && (!ok || namesNonZero(text))) return std::nullopt;
    return value;
}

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
    return heldNumber(text);
}

std::optional<double> typedNumber(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty()) return 0.0;
    if (!trimmed.startsWith(u'-')) return plainDecimal(trimmed);
    const std::optional<double> magnitude = plainDecimal(trimmed.mid(1));
    if (!magnitude) return std::nullopt;
    return 0.0 - *magnitude;  // "-0" is 0, never a negative zero
}

bool tooLargeToHold(QStringView text) {
    QStringView rest = text.trimmed();
    if (rest.startsWith(u'-')) rest = rest.mid(1);
    bool wholeAboveZero = false;
    bool point = false;
    for (const QChar c : rest) {
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            wholeAboveZero = wholeAboveZero || (!point && c != u'0');
        } else {
            return false;
        }
    }
    return wholeAboveZero && !heldNumber(rest);
}

QString notANumberMessage(const QString& typed, const QString& column) {
    return QStringLiteral(
               "«%1» no es un número válido para «%2». Escriba números con punto decimal, por "
               "ejemplo 1.5.")
        .arg(quotedText(typed), oneLineCaption(column));
}

}  // namespace vitaplena::ui
