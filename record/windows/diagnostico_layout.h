#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The layout "Diagnostico" of the diagnosis page, in dialog units: the
// twelve conditions diagnosed in three columns of four check boxes, the
// diagnostic text under them and the consultation's date at the foot; the
// history grid with "S&elecciona" and "&Nuevo" over the same surface.
// settings must outlive the page built from it.
ui::WindowLayout diagnosticoLayout(NumberSettings& settings);

}  // namespace vitaplena
