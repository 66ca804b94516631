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
// int: the child's activity level, 1 to 3; 0 for none). A new consultation
// is a minor's by minorConsultation and gets level 2; a loaded one is laid
// out as it was worked out (minorsRow) and gets the whole part of the
// stored factor as its level. A minor's consultation stores its level as
// the factor and no hours, whatever hours the page holds. The page is saved
// only with a factor and a total energy; opening a patient gives the window
// the total of the newest consultation.
// History: date, the five hours, the factor, basal and total energies.
std::unique_ptr<ConsultationSection> makeACTFISICA();

// True when the row page holds was worked out as a minor's: it has no
// hours. An adult's row always has some, since its factor, which a save
// asks for, comes from them.
bool minorsRow(const DatedPageValues& page);

// True while the page holds a stored consultation the user has not changed:
// it keeps the layout it was loaded in (minorsRow), whatever its day and
// the birth date now give.
bool keepsStoredLayout(const DatedPageValues& page);

// True when a consultation on day is a minor's for someone born on birth:
// fewer than 6574 days between them. False when either date is empty.
bool minorOnDay(xbase::Date birth, xbase::Date day);

// True when the consultation page holds is a minor's: fewer than 6574 days
// from the patient's birth date to its day (consultationDay). Without a
// birth date a stored one is an adult's and a new one a minor's when the
// window's age NEDAD is under 18.
bool minorConsultation(const DatedPageValues& page, const SectionContext& context);

// True when keepsStoredLayout keeps the page in the layout other than the
// one minorConsultation gives: a row of that layout, shown as stored.
bool storedInOtherLayout(const DatedPageValues& page, const SectionContext& context);

// The day a consultation is laid out by: its date DFECHA as shown or typed,
// else the date it was stored under, else today.
xbase::Date consultationDay(const DatedPageValues& page, xbase::Date today);

// The patient's age, birth date or the consultation's day may have changed:
// the page's LMENOR again by minorConsultation, unless keepsStoredLayout
// keeps it, copied to the window's facts. True when the page's LMENOR
// changed. The modified flag stays as it is.
bool followPatientAge(DatedPageValues& page, SectionContext& context);

}  // namespace vitaplena
