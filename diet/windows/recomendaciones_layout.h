#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

// The layout "RECOMENDACIONES" of the recommendation catalogue, in dialog
// units: the list grid BRTABLA and, in the same place, the form of one entry
// (its title CORTO, bound to the table, and its rich text COMPLETO), with
// the buttons "&Seleccionar", "&Nuevo" and "T&erminar" below both.
ui::WindowLayout recomendacionesLayout();

}  // namespace vitaplena
