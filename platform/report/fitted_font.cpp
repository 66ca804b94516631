#include "platform/report/fitted_font.h"

#include <QFontMetricsF>
#include <cmath>

#include "platform/report/layout_units.h"

namespace vitaplena::report {
namespace {

QFont sized(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

bool fits(const QFont& font, const QString& text, QSizeF box) {
    const QFontMetricsF metrics(font, layoutDevice());
    return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
}

}  // namespace

QFont fittedFont(const QFont& font, const QString& text, QSizeF boxTwips) {
    const int own = font.pixelSize();
    const int smallest = static_cast<int>(std::lround(kSmallestFitPoints * 20));
    if (text.isEmpty() || own <= smallest || fits(font, text, boxTwips)) return font;
    // The width grows with the size: halve the range between a size known to
    // fit (or the floor) and one known not to, to the twip.
    int low = smallest, high = own;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (fits(sized(font, middle), text, boxTwips))
            low = middle;
        else
            high = middle;
    }
    return sized(font, low);
}

}  // namespace vitaplena::report
