#pragma once

#include <QColor>

#include "platform/ui/window_layout.h"

namespace vitaplena {

struct NumberSettings;

// The pale yellow behind the page's two read-only fields, the age and the class.
inline const QColor kDerivedFieldColour{255, 255, 191};

// The layout "Personales" of the personal-data page, in dialog units: names,
// birth date with its calendar button and sex in the left column with the age
// and the class beside them, occupation, telephones and e-mail in the right
// one. The names, birth date, sex and occupation are bound to their fields of
// "Pacientes.DBF"; the sex list is left empty. settings must outlive the
// built page: its date field reads the separators from them.
ui::WindowLayout personalesLayout(NumberSettings& settings);

}  // namespace vitaplena
