#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The layout "Recordatorios" of a recall page, in dialog units: the meal
// tabs TRECORDET, "&Vista Previa" and "&Imprimir", the recall's date, and
// over all of it the history grid with "&Nuevo" and "S&elecciona". settings
// must outlive the built page.
ui::WindowLayout recordatorioLayout(NumberSettings& settings);

}  // namespace vitaplena
