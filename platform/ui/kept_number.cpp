#include "platform/ui/kept_number.h"

#include "xbase/number_text.h"

namespace vitaplena::ui {

QString largestKept(int length, int decimals) {
    const int whole = length - (decimals > 0 ? decimals + 1 : 0);
    return QString(whole, u'9') + (decimals > 0 ? u'.' + QString(decimals, u'9') : QString());
}

QString leastKept(int decimals) {
    if (decimals <= 0) return QStringLiteral("1");
    return QStringLiteral("0.") + QString(decimals - 1, u'0') + u'1';
}

bool keptAsZero(double number, int decimals) {
    // Read back from the text a field would write, so the rounding is the field's own.
    return number > 0 && xbase::parseNumber(xbase::formatFixed(number, decimals)) == 0;
}

}  // namespace vitaplena::ui
