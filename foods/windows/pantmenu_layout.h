#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

// "PantMenu": the saved-menu list BRTABLA with "&Nuevo" and "S&elecciona";
// the menu's name CMENU, the tab control TCOMIDADET (an XTABCONTROL) of the
// meal, "Resumen" and "Reportes" pages, and the buttons "&Siguiente",
// "&Anterior", "&Guardar", "&Vista Previa", "&Imprimir" and "&Terminar".
ui::WindowLayout pantmenuLayout();

}  // namespace vitaplena
