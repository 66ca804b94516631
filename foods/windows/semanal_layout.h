#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

// "SEMANAL": the programme list BRTABLA with "&Nuevo" and "S&elecciona"; the
// label, the programme's name CSEMANAL and the day grid BRSEMANAS, with
// "&Guardar", "&Vista Previa", "&Imprimir", "E&xporta" and "&Terminar".
ui::WindowLayout semanalLayout();

}  // namespace vitaplena
