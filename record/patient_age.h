#pragma once

#include <cstdint>

#include <QString>

#include "xbase/date.h"

// The age the personal-data page derives from the birth date: whole years and
// months by the calendar month alone (a birthday month counts as reached from
// its first day), and the text the page shows for it.
namespace vitaplena {

enum class AgeStatus {
    NoBirthDate,     // no birth date typed: no age is shown
    BornAfterToday,  // the birth date lies after today: no age is shown
    Known,           // years and months hold the age
};

struct PatientAge {
    AgeStatus status = AgeStatus::NoBirthDate;
    uint32_t years = 0;   // NANIOS; 0 unless the age is known
    uint32_t months = 0;  // 0 to 11; 0 unless the age is known
};

// The age on today of someone born on birth. REQUIRES: today is a real date.
// An empty birth date gives NoBirthDate, one after today BornAfterToday; both
// leave the years and months at 0, so no age ever wraps below zero.
PatientAge patientAge(xbase::Date birth, xbase::Date today);

// The text of the field EDAD: "34 a. 5 m." with months, "34 a. " (ending in a
// blank) without them; empty unless the age is known.
QString ageText(const PatientAge& age);

// The age in whole years the record window keeps in NEDAD: the years of a
// known age, else 0.
uint32_t NEDAD(const PatientAge& age);

// What the page tells the user about a birth date after today.
QString bornAfterTodayMessage();

}  // namespace vitaplena
