#include "assessment/ideal_fat.h"

#include <algorithm>
#include <string>

#include "assessment/body_fat_key.h"
#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

QString wholeInTwo(double n) {
    std::string text;
    xbase::expr::formatNumber(n, 2, 0, text);
    return QString::fromStdString(text);
}

}  // namespace

QString idealFatBand(uint32_t ageYears) {
    if (ageYears <= 30) return QStringLiteral(" 30");
    if (ageYears <= 40) return QStringLiteral(" 40");
    if (ageYears <= 50) return QStringLiteral(" 50");
    if (ageYears <= 60) return QStringLiteral(" 60");
    return QStringLiteral("100");
}

QString idealFatKey(uint32_t ageYears, bool woman) {
    return bodyFatSexLetter(woman) + idealFatBand(ageYears);
}

IdealFatRange PCTIDEAL(const std::vector<IdealFatRow>& rows, IdealFatRange given, uint32_t ageYears,
                       bool woman) {
    if (given.lower > 0) return given;
    const QString key = idealFatKey(ageYears, woman);
    for (const IdealFatRow& row : rows)
        if (row.SEXO + bodyFatKeyNumber(row.EDAD) == key) return {row.INFERIOR, row.SUPERIOR};
    return {};
}

QString idealFatText(IdealFatRange range) {
    return wholeInTwo(range.lower) + QLatin1Char('-') + wholeInTwo(range.upper) + QLatin1Char('%');
}

double excessFat(double bodyFatPercent, IdealFatRange range, double weightKg) {
    // Without a range the patient's fat cannot be judged: a fat mass above
    // 0 % would count whole.
    if (range == IdealFatRange{}) return 0;
    // The binary difference of two close decimals misses the decimal one by
    // far more than its own last digit (20.2 − 20 is 0.1999999999999993),
    // enough to pull a half of the product below it; no value typed on the
    // page carries ten decimals, so rounding there only drops that error.
    const double above =
        std::max(xbase::expr::roundHalfAway(bodyFatPercent - range.upper, 10), 0.0);
    return xbase::expr::roundHalfAway(above * weightKg / 100, 2);
}

}  // namespace vitaplena
