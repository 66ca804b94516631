#pragma once

#include "platform/ui/colour.h"
#include "platform/ui/window_layout.h"

namespace vitaplena {

// The advice to request laboratory tests reads red on white.
inline const QColor kAdviceText = ui::toQColor(ui::PredefinedColour::Red);
inline const QColor kAdviceBackground = ui::toQColor(ui::PredefinedColour::White);

// The layout "Familiares" of the family-history page, in dialog units: the
// twelve conditions of the family in three columns of four check boxes, each
// with its text left of its box; the advice to request laboratory tests
// under them; and the patient's own pathological history in a multi-line
// edit at the foot. The check boxes and the history are bound to their
// fields of "Pacientes.DBF"; the advice is bound to nothing.
ui::WindowLayout familiaresLayout();

}  // namespace vitaplena
