#pragma once

#include <vector>

#include "platform/ui/radio_group.h"
#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The layout "Antropometrica" of the weight-history page, in dialog units:
// seven questions as radio groups, the habitual and the highest weight as
// calculator edits with one decimal, when the weight problem began, and the
// three kinds of change of diet as check boxes in a frame of their own.
// Every answer is bound to its field of "Pacientes.DBF"; the frame of the
// check boxes holds no answer and is bound to nothing. settings must outlive
// the built page: the weights read their separators from them.
ui::WindowLayout antropometricaLayout(NumberSettings& settings);

// The radio groups of the layout with their buttons, which carry 1, 2, 3 ...
// in this order.
const std::vector<ui::RadioGroupButtons>& antropometricaGroups();

}  // namespace vitaplena
