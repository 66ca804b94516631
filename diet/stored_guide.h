#pragma once

#include <cstdint>

#include "diet/analysis_rows.h"
#include "xbase/date.h"

// The food guide stored for one patient and date, as the diet analysis
// compares the recalls with it: the guide the date had, not whichever guide
// the guide page shows.
namespace vitaplena {

class RecordTables;

struct StoredGuide {
    bool stored = false;  // "Consulta9.DBF" has the guide's row
    // NUMEQUIV of each "Consulta8.DBF" row by its GRUPO (1-20); 0 where none.
    GuideEquivalents GUIA{};
    // GENERTOT, PCTPROTEIN, PCTLIPIDOS and PCTHDEC of "Consulta9.DBF"; all 0
    // without a stored guide.
    GuideTotals GUIA1{};
};

// The guide of patient stored under date in the record's tables. Throws
// xbase::Error when they cannot be read.
StoredGuide storedGuide(RecordTables& tables, uint32_t patient, xbase::Date date);

}  // namespace vitaplena
