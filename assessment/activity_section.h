#pragma once

#include <memory>

#include "record/consultation_section.h"
#include "record/dated_page.h"
#include "record/patient_facts.h"
#include "record/patient_record.h"
#include "xbase/date.h"

namespace vitaplena {

// Energy requirement, "Consulta6.DBF", the section of the page ACTFISICA:
// the hours of the day at each intensity, the activity factor and the
// energies as they stand, 0 for a new consultation.
//
// Beside its rows the page holds LMENOR (a bool: the minor's layout), which
// the section sets and copies to the window's facts, and CBDIAGNOSTICO (an
// int: the child's activity level, 1 to 3; 0 for none). A new consultation
// is a minor's when the window's age NEDAD is under 18, and gets level 2. A
// loaded one is a minor's when it is dated less than 6574 days after the
// birth date (an adult's without a birth date), and its level is the whole
// part of the stored factor. A minor's consultation stores its level as the
// factor. The page is saved only with a factor and a total energy; opening
// a patient gives the window the total of the newest consultation.
// History: date, the five hours, the factor, basal and total energies.
std::unique_ptr<ConsultationSection> makeACTFISICA();

// True when a consultation on day is a minor's for someone born on birth:
// fewer than 6574 days between them. False when either date is empty.
bool minorOnDay(xbase::Date birth, xbase::Date day);

// The patient's age or birth date may have changed: the page's LMENOR again
// by the rule that set it (a consultation not stored yet by the age NEDAD, a
// stored one by its stored date DFECHAF and the birth date), copied to the
// window's facts. True when the page's LMENOR changed. The modified flag
// stays as it is.
bool followPatientAge(DatedPageValues& page, PatientFacts& facts, const PatientRecord& record);

}  // namespace vitaplena
