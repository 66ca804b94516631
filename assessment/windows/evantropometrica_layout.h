#pragma once

#include <QColor>

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The background of the fields the page works out.
inline const QColor kComputedBackground{255, 255, 191};

// The dialog layout "EvAntropometrica" of the anthropometric evaluation page,
// 538 × 242 dialog units: three columns of captions and fields (the
// measurements above a rule, the indicators below it, the body composition
// and the date on the right), the analyser's two buttons at the bottom
// right, and the history grid with "S&elecciona" and "&Nuevo". The worked
// out fields are read-only on the computed background (% body fat too, until
// the page makes it editable); the fields from 133 on take no tab stop.
// settings must outlive the page.
ui::WindowLayout evantropometricaLayout(NumberSettings& settings);

// The tab stops the layout leaves out: its fields with ids 133 to 165.
// REQUIRES: page was built from evantropometricaLayout.
void dropLateTabStops(QWidget* page);

}  // namespace vitaplena
