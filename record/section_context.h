#pragma once

#include "record/patient_facts.h"
#include "record/patient_record.h"
#include "record/record_tables.h"
#include "xbase/date.h"

namespace vitaplena {

// What a section reaches of the record window while it moves values between
// its table and its page: the open tables, the patient shown (NNUMPAC,
// DNACIMIENTO) with the facts the pages share, the day it is, and the user
// for the questions a save asks.
struct SectionContext {
    RecordTables& tables;
    PatientRecord& record;
    PatientFacts& facts;
    xbase::Date today;
    AskYesNo ask;
};

}  // namespace vitaplena
