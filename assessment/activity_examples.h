#pragma once

#include <QString>

namespace vitaplena {

// The five hour fields of an adult's activity diary.
enum class HourField { Rest, VeryLight, Light, Moderate, Intense };

// Returns the examples of activities shown while an hour field has the
// focus: one item per line, lines joined by CR LF, none after the last.
QString activityExamples(HourField field);

}  // namespace vitaplena
