#pragma once

#include <memory>
#include <vector>

#include "record/consultation_section.h"
#include "record/dated_section.h"

// The consultation sections of the record window's dated pages, each a
// description over ConsultationSection: its table, its rows in the table's
// field order with their conversions and new values, its places in the
// record's orders, its question and its history.
namespace vitaplena {

// Eating habits, "Consulta2.DBF": the six feeling boxes are emptied after the
// modified flag is cleared. History: date, appetite, and the places of
// breakfast, lunch and dinner.
std::unique_ptr<ConsultationSection> makeHABITOS();

// Symptoms, "Consulta3.DBF": NINGUNA only in a table of at least 25 fields.
// History: date and the text of the symptoms ticked.
std::unique_ptr<ConsultationSection> makeHABITOS2();

// Biochemistry, "Consulta4.DBF". History: date and the seven values.
std::unique_ptr<ConsultationSection> makeBIOQUIMICA();

// Gynaecology, "Consulta5.DBF": loading also sets the window's LEMBARAZO and
// LLACTANCIA; starting a new consultation leaves them as they were. History:
// date, the menarche's text, the last period and the state.
std::unique_ptr<ConsultationSection> makeGINECOLOGICOS();

// Diagnosis, "Consulta7.DBF". History: date and the text of the diagnoses.
std::unique_ptr<ConsultationSection> makeDIAGNOSTICO();

// The five sections above, for a window whose pages are all present.
std::vector<std::unique_ptr<DatedSection>> makeConsultationSections();

}  // namespace vitaplena
