#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

// "MenuReps", the daily-menu window's "Reportes" page: the report list
// DBREPORTES alone; 525 x 213 dialog units.
ui::WindowLayout menuRepsLayout();

}  // namespace vitaplena
