#pragma once

#include "platform/ui/colour.h"
#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The weeks of pregnancy are written by the page, never typed, on the
// framework's colour 7.
inline const QColor kWeeksBackground = ui::toQColor(ui::PredefinedColour::White);

// The layout "Ginecologicos" of the gynaecology page, in dialog units: the
// menstrual history and the number of pregnancies in the left column, the
// current pregnancy with its weeks, the contraceptive method, lactation and
// menopause and its year in the right column, the consultation date at the
// upper right; the history grid and its two buttons lie over the fields.
// Every stored control names its field of "Consulta5.DBF"; the weeks are
// derived and name none.
ui::WindowLayout ginecologicosLayout(NumberSettings& settings);

}  // namespace vitaplena
