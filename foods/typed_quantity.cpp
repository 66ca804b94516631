#include "foods/typed_quantity.h"

#include <QList>

#include "platform/ui/typed_number.h"

namespace vitaplena {
namespace {

// Digits only: the whole number before a fraction, or a fraction's numerator
// or denominator.
std::optional<double> wholeNumber(QStringView text) {
    if (text.contains(u'.')) return std::nullopt;
    return ui::plainDecimal(text);
}

// One term: a plain decimal or a fraction a/b with b above 0.
std::optional<double> termValue(QStringView term) {
    const qsizetype slash = term.indexOf(u'/');
    if (slash < 0) return ui::plainDecimal(term);
    const std::optional<double> over = wholeNumber(term.mid(slash + 1));
    const std::optional<double> part = wholeNumber(term.left(slash));
    if (!part || !over || *over == 0) return std::nullopt;
    return *part / *over;
}

}  // namespace

std::optional<double> typedValue(QStringView text) {
    QStringView rest = text.trimmed();
    if (rest.isEmpty()) return 0.0;
    const bool negative = rest.startsWith(u'-');
    if (negative) rest = rest.mid(1);
    const QList<QStringView> terms = rest.split(u' ', Qt::SkipEmptyParts);
    std::optional<double> sum;
    if (terms.size() == 1) {
        sum = termValue(terms[0]);
    } else if (terms.size() == 2 && terms[1].contains(u'/')) {
        // A whole number and one fraction: "2 500" or "1/2 1/2" would read as
        // a sum nobody meant.
        const std::optional<double> whole = wholeNumber(terms[0]);
        const std::optional<double> part = termValue(terms[1]);
        if (whole && part) sum = *whole + *part;
    }
    if (!sum) return std::nullopt;
    return negative ? 0.0 - *sum : *sum;  // "-0" is 0, never a negative zero
}

}  // namespace vitaplena
