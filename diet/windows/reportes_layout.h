#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// "Reportes": the tab control TANALISISDIETA, the report date and, for the
// list view, the date grid with "S&elecciona" and "&Nuevo"; 538 x 242 dialog
// units. settings must outlive the page.
ui::WindowLayout reportesLayout(NumberSettings& settings);

// "RAnalisisDieta", the sub-page on both tabs: the picture buttons
// VISTAPREVIA and IMPRIMIR and the centred line NOMBRE; 522 x 193.
ui::WindowLayout ranalisisDietaLayout();

}  // namespace vitaplena
