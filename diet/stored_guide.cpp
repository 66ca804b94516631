/*
 * Reads the food guide that one patient had on one date. The totals row of "Consulta9.DBF" is
 * found by the consultation key; only when it exists are the per-group equivalents read forward
 * from "Consulta8.DBF" under the same key.
 */
#include "diet/stored_guide.h"

#include "record/record_tables.h"
#include "store/consultation_tables.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

// A seek is not trusted on its own: the row must carry this patient and this date, and the end of
// the table also ends the match.
bool onGuideOf(const xbase::Table& table, uint32_t patient, xbase::Date date) {
    return !table.eof() && table.getNumber("NUMERO") == patient && table.getDate("FECHA") == date;
}

}  // namespace

StoredGuide storedGuide(RecordTables& tables, uint32_t patient, xbase::Date date) {
    StoredGuide guide;
    // A zero patient or an empty date returns an unstored, all-zero guide without reading any
    // table.
    if (patient == 0 || date.empty()) return guide;
    const xbase::Value key =
        xbase::Value::character(consultationKey(static_cast<int>(patient), date));
    xbase::Table& totals = tables.table("Consulta9.DBF");
    totals.setOrder("PRINCIPAL");
    if (!totals.seek(key) || !onGuideOf(totals, patient, date)) return guide;
    guide.stored = true;
    guide.GUIA1 = {totals.getNumber("GENERTOT"), totals.getNumber("PCTPROTEIN"),
                   totals.getNumber("PCTLIPIDOS"), totals.getNumber("PCTHDEC")};
    xbase::Table& rows = tables.table("Consulta8.DBF");
    rows.setOrder("PRINCIPAL");
    // The loop reads forward only while the rows belong to this patient and date, whatever the
    // seek reported.
    for (rows.seek(key, true); onGuideOf(rows, patient, date); rows.skip()) {
        const auto group = static_cast<int>(rows.getNumber("GRUPO"));
        // GRUPO 3 fills GUIA[2]; groups outside 1 to kGuideRows are ignored, and a repeated group
        // keeps the value of its last row.
        if (group >= 1 && group <= static_cast<int>(kGuideRows))
            guide.GUIA[static_cast<size_t>(group - 1)] = rows.getNumber("NUMEQUIV");
    }
    return guide;
}

}  // namespace vitaplena
