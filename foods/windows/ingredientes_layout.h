#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

// The layout "INGREDIENTES" of the food catalogues, in dialog units: the
// grid BRINGREDIENTES over the whole window and, below it, the search field
// BUSCAR with its label "&Buscar" and the buttons "N&uevo" and "&Terminar".
ui::WindowLayout ingredientesLayout();

}  // namespace vitaplena
