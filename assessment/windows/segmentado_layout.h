#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The segmental view's layout "Segmentado": five blocks (right leg, left leg and trunk above,
// right arm and left arm below) of a bold title and rows of a label and a calculator edit
// with one decimal, named after the page's members (NPCTGRASACORPPD ...), and the button
// PBACEPTAR at the lower right. settings must outlive the edits.
ui::WindowLayout segmentadoLayout(NumberSettings& settings);

}  // namespace vitaplena
