#pragma once

#include <QString>
#include <vector>

#include "platform/ui/radio_group.h"
#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The layout "Habitos" of the eating-habits page, in dialog units: the
// appetite, the enjoyment of eating and four more questions as radio groups,
// the five meals of the day as check boxes with a drop-down list of places
// under each, six feelings that make the patient eat, two free texts, the
// consultation's date, and over all of it the history grid with "&Nuevo"
// and "S&elecciona". Every answer names its field of "Consulta2.DBF"; the
// frame of the feelings holds no answer. settings must outlive the built
// page: the date reads its format from them.
ui::WindowLayout habitosLayout(NumberSettings& settings);

// The radio groups of the layout with their buttons, which carry 1, 2, 3 ...
// in this order.
const std::vector<ui::RadioGroupButtons>& habitosGroups();

// The drop-down lists of meal places, breakfast to supper.
const std::vector<QString>& habitosPlaceLists();

}  // namespace vitaplena
