#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

// The layout "DatosGrales" of the general-data window: practice name, report
// header lines, analyser link and recall weighting, in dialog units.
ui::WindowLayout datosGralesLayout();

}  // namespace vitaplena
