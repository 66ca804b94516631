#pragma once

#include <cstdint>

#include "xbase/date.h"

// Which of its three layouts the anthropometric page takes for the patient.
namespace vitaplena {

// BEBE: the waist field holds the head circumference and most skinfolds
// are closed; NINO: the waist closes too; ADULTO: every field open.
enum class AnthropometryLayout { Baby, Child, Adult };

// By the days from birth to today: below 1095 a baby; below 4017, or at 10
// years or less, a child; else an adult. A missing birth date counts as very
// many days, so the age alone decides. A birth date after today gives a
// child: the page then opens the measurements a child has, whatever the age
// says.
AnthropometryLayout MODEVALANTRO(xbase::Date birth, xbase::Date today, uint32_t ageYears);

}  // namespace vitaplena
