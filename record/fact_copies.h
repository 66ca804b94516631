#pragma once

#include "record/dated_page.h"
#include "record/patient_facts.h"
#include "xbase/table.h"

// The record window's copies of page values into the facts its pages share.
// Each reads the page as the model holds it and does nothing while the page
// is not part of the record.
namespace vitaplena {

class RecordModel;

// LEMBARAZO and LLACTANCIA from the gynaecology page.
void SETGINECO(RecordModel& model);
// NPESOHABITUAL from the weight-history page's habitual weight.
void SETANTRO(RecordModel& model);
// NGEB, NIMC and NPESO from the anthropometric evaluation page.
void SETEVANTRO(RecordModel& model);
// NGET from the energy requirement page.
void SETACTFISICA(RecordModel& model);
// The food guide's shares of protein, lipids and carbohydrates and its
// equivalents per food group.
void SETGUIA(RecordModel& model);
// SETGUIA's copies from the guide page's values, for the guide's own steps,
// which reach the facts but not the model.
void copyGuide(const DatedPageValues& guide, PatientFacts& facts);

// The record's "Recordatorio.DBF", which the reports page reads.
xbase::Table& MRECORDAT(RecordModel& model);

}  // namespace vitaplena
