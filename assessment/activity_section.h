#pragma once

#include <memory>

#include "record/consultation_section.h"
#include "record/dated_page.h"
#include "record/section_context.h"
#include "xbase/date.h"

namespace vitaplena {

// Energy requirement, "Consulta6.DBF", the section of the page ACTFISICA:
// the hours of the day at each intensity, the activity factor and the
// energies as they stand, 0 for a new consultation.
//
// Beside its rows the page holds LMENOR (a bool: the minor's layout), which
// the section sets and copies to the window's facts, and CBDIAGNOSTICO (an
// int: the child's activity level, 1 to 3; 0 for none). A consultation is
// a minor's by minorConsultation; a new one gets level 2, a loaded one the
// whole part of the stored factor. A minor's consultation stores its level
// as the factor and no hours. The page is saved only with a factor and a total energy;
// opening a patient gives the window the total of the newest consultation.
// History: date, the five hours, the factor, basal and total energies.
std::unique_ptr<ConsultationSection> makeACTFISICA();

// True when a consultation on day is a minor's for someone born on birth:
// fewer than 6574 days between them. False when either date is empty.
bool minorOnDay(xbase::Date birth, xbase::Date day);

// True when the consultation page holds is a minor's: fewer than 6574 days
// from the patient's birth date to its day (consultationDay). Without a
// birth date a stored one is an adult's and a new one a minor's when the
// window's age NEDAD is under 18.
bool minorConsultation(const DatedPageValues& page, const SectionContext& context);

// The day a consultation is laid out by: its date DFECHA as shown or typed,
// else the date it was stored under, else today.
xbase::Date consultationDay(const DatedPageValues& page, xbase::Date today);

// The patient's age or birth date may have changed: the page's LMENOR again
// by minorConsultation, copied to the window's facts. True when the page's
// LMENOR changed. The modified flag stays as it is.
bool followPatientAge(DatedPageValues& page, SectionContext& context);

}  // namespace vitaplena
