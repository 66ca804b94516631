#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

// The layout "EXPEDIENTE" of the record window, in dialog units: the patient
// grid and the page tabs share one area, only one shown at a time; beside the
// grid the search field, the order group and the list buttons; below both the
// buttons of the record. The grid is a plain table view, left unbound: the
// window gives it its model.
ui::WindowLayout expedienteLayout();

}  // namespace vitaplena
