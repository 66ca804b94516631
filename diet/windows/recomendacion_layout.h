#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The layout "RECOMENDACION" of the recommendations page, in dialog units:
// the opening and closing rich texts RECINICIAL and RECFINAL (Arial 12), the
// chosen list BRECOMS, "&Vista Previa", "Im&primir", the date, and over all of
// it the history grid with "&Nuevo" and "S&elecciona". settings must outlive
// the built page.
ui::WindowLayout recomendacionLayout(NumberSettings& settings);

}  // namespace vitaplena
