#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The layout "GUIAALIMENTARIA" of the food guide page, in dialog units: the
// wished shares of protein and lipids, the carbohydrate share and the energy
// shaded read-only, the guide's date, the guide grid BGUIAALIM, "&Vista
// Previa" and "&Imprime", and over all of it the history grid with "&Nuevo"
// and "S&elecciona". settings must outlive the built page.
ui::WindowLayout guiaAlimentariaLayout(NumberSettings& settings);

}  // namespace vitaplena
