#include "controls/widest_text.h"

#include <QFontMetrics>

namespace vitaplena {

int widestTextPlace(const QFontMetrics& metrics, int count,
                    const std::function<QString(int)>& textAt) {
    int widest = -1;
    int widestWidth = -1;
    for (int place = 0; place < count; ++place) {
        const int width = metrics.horizontalAdvance(textAt(place));
        if (width <= widestWidth) continue;
        widest = place;
        widestWidth = width;
    }
    return widest;
}

int WidestTextMemo::place(const QFont& font, int count, const std::function<QString(int)>& textAt) {
    if (font_ == font) return place_;
    place_ = widestTextPlace(QFontMetrics(font), count, textAt);
    font_ = font;
    return place_;
}

}  // namespace vitaplena
