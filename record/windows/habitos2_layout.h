#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The layout "Habitos2" of the symptoms page, in dialog units: the foods
// that cause intolerance in one line at the top, the 22 symptom boxes in
// four columns, each caption left of its box and wrapped, the consultation
// date at the upper right; the history grid and its two buttons lie over the
// checklist. Every control names its field of "Consulta3.DBF" by its name,
// and the date edits read dates as settings writes them.
ui::WindowLayout habitos2Layout(NumberSettings& settings);

}  // namespace vitaplena
