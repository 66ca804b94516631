/*
 * Builds the two key pieces for the body-fat tables: a sex letter, and a number written by the
 * xBase formatter at width 3 with no decimals.
 */
#include "assessment/body_fat_key.h"

#include <string>

#include "xbase/expr/number_format.h"

namespace vitaplena {

QString bodyFatSexLetter(bool woman) {
    return woman ? QStringLiteral("M") : QStringLiteral("H");
}

QString bodyFatKeyNumber(double n) {
    std::string text;
    xbase::expr::formatNumber(n, 3, 0, text);
    return QString::fromStdString(text);
}

}  // namespace vitaplena
