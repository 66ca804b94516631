#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The layout "ActFisica" of the energy requirement page, in dialog units:
// on the left the heading "Horas" over the five intensity levels of the
// day's diary (calculator edits in hours, NUMERO), the total, the activity
// factor and the diagnosis, with the children's level list CBDIAGNOSTICO
// over the diagnosis field; in the middle the box of example activities;
// on the right the basal and activity energies, the pregnancy or lactation
// extra, the correction by body-mass index, the adjustment and the total
// (ENTEROKCAL), with the date below them; over all of it the history grid
// with "&Nuevo" and "S&elecciona". Computed fields are read-only on a
// yellow ground; the adjustment and the examples on a white one. settings
// must outlive the built page: the edits read their separators from them.
ui::WindowLayout actfisicaLayout(NumberSettings& settings);

}  // namespace vitaplena
