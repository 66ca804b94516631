#pragma once

#include <QFont>
#include <QPaintDevice>

#include "platform/report/report_definition.h"

namespace vitaplena::report {

// Text is measured and drawn in twips (1/1440 inch) whatever the device, so
// that the preview, the printer and the PDF break lines in the same places.
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;

inline double toTwips(double mm) {
    return mm * kTwipsPerMm;
}
inline double toMm(double twips) {
    return twips / kTwipsPerMm;
}

// The installed face for the font the definition names (platform/richtext/font_faces.h),
// at its size in twips (a point is 20 twips).
QFont layoutFont(const FontSpec& spec, const FontSpec& reportFont);

// A 1440-dpi device for laying out rich text, alive for the whole run.
QPaintDevice* layoutDevice();

}  // namespace vitaplena::report
