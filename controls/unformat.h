#pragma once

#include <QString>
#include <variant>

#include "controls/nationstring.h"
#include "controls/numbersettings.h"
#include "platform/ui/date_text.h"
#include "xbase/date.h"

namespace vitaplena {

// What UNFORMAT gives back: nothing (an unknown type), a number, a text, a
// logical value or a date.
using Unformatted = std::variant<std::monostate, double, QString, bool, xbase::Date>;

// Reads a text as a picture laid it out. The first letter of type chooses
// the conversion: "N" number, "C" text, "L" logical, "D" date.
Unformatted UNFORMAT(const QString& text, const QString& picture, const QString& type,
                     const NumberSettings& settings, NationStrings& words,
                     const QString& dateFormat = ui::kShortDateFormat);

// The numeric conversion alone.
double unformatNumber(const QString& text, const QString& picture, const NumberSettings& settings);

}  // namespace vitaplena
