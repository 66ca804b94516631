#pragma once

#include <QString>

namespace vitaplena::ui {

// A column's caption as a message names it, on one line: its lines joined
// by one blank, and a word the caption breaks across lines with a hyphen
// joined whole ("Monoinsa-" over "turados (g)" reads "Monoinsaturados (g)");
// runs of blanks become one, none at the ends. A hyphen that joins words
// ("Retinol-mcg") or stands before a line that starts with no small letter
// stays.
QString oneLineCaption(const QString& caption);

}  // namespace vitaplena::ui
