#include "platform/report/layout_units.h"

#include <QImage>
#include <cmath>

#include "platform/richtext/font_faces.h"

namespace vitaplena::report {

QFont layoutFont(const FontSpec& spec, const FontSpec& reportFont) {
    QFont font = fonts::installedFont(spec.family.isEmpty() ? reportFont.family : spec.family);
    const double points = spec.size > 0 ? spec.size : reportFont.size;
    font.setPixelSize(static_cast<int>(std::lround(points * 20)));
    font.setBold(spec.bold || reportFont.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QPaintDevice* layoutDevice() {
    static QImage device = [] {
        QImage image(4, 4, QImage::Format_ARGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(kTwipsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

}  // namespace vitaplena::report
