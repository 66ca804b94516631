#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

// "ReportesM": the diners grid BREPORTES, "&Continuar" (the default) and
// "C&ancelar".
ui::WindowLayout reportesmLayout();

}  // namespace vitaplena
