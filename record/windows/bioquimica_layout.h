#pragma once

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The layout "Bioquimica" of the biochemistry page, in dialog units: the
// consultation's date, five glucose and lipid values as whole-number
// calculator edits (ENTEROKCAL), haemoglobin and albumin with one decimal
// (NUMERO with the picture "99.9"), each with its reference value as a fixed
// text beside it, the other results as a text of several lines, and over all
// of it the history grid with "&Nuevo" and "S&elecciona". Every value names
// its field of "Consulta4.DBF". settings must outlive the built page: the
// edits read their separators from them.
ui::WindowLayout bioquimicaLayout(NumberSettings& settings);

}  // namespace vitaplena
