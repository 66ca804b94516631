#include "platform/ui/dialog_units.h"

#include <QFont>
#include <QFontMetrics>

namespace vitaplena::ui {

DialogBaseUnits dialogBaseUnits(int alphabetAdvance, int lineHeight) {
    return {(alphabetAdvance / 26 + 1) / 2, lineHeight};
}

DialogBaseUnits dialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return dialogBaseUnits(metrics.horizontalAdvance(alphabet), metrics.height());
}

int mulDiv(int du, int numerator, int denominator) {
    const long long product = static_cast<long long>(du) * numerator;
    const long long half = denominator / 2;
    const long long rounded =
        product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(rounded);
}

int horizontalPixels(int du, DialogBaseUnits units) {
    return mulDiv(du, units.averageWidth, 4);
}

int verticalPixels(int du, DialogBaseUnits units) {
    return mulDiv(du, units.height, 8);
}

QRect toPixels(const QRect& du, DialogBaseUnits units) {
    return QRect(horizontalPixels(du.x(), units), verticalPixels(du.y(), units),
                 horizontalPixels(du.width(), units), verticalPixels(du.height(), units));
}

}  // namespace vitaplena::ui
