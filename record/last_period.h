#pragma once

#include <QString>
#include <optional>

#include "xbase/date.h"

// What the gynaecology page derives from the date of the last menstrual
// period (FUM): the weeks of a pregnancy, and what the user is told about a
// FUM typed wrong.
namespace vitaplena {

// The weeks of pregnancy on today for a last period on fum: the days between
// them divided by 7, rounded to the nearest whole number (halves away from
// zero), minus 2. A fum after today gives fewer than -2. REQUIRES: neither
// date is empty.
int pregnancyWeeks(xbase::Date fum, xbase::Date today);

// The text of the field CSEMANAS: the weeks right-aligned in two characters
// followed by " Semanas" (" 8 Semanas", "-2 Semanas", "12 Semanas"); weeks
// that take more than two characters are written whole ("104 Semanas").
QString weeksText(int weeks);

// What to tell the user about the text left in the FUM field: why a text
// that is no date or a date before 1900 (a year 0000 among them) is refused,
// or that the date lies after today; nothing for a blank field or a date
// from 1900 up to today. REQUIRES: today is not empty.
std::optional<QString> lastPeriodMessage(const QString& typed, xbase::Date today);

// Whether the FUM typed is a date after today: told, but kept as typed.
bool lastPeriodKept(const QString& typed, xbase::Date today);

}  // namespace vitaplena
