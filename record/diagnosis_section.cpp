/*
 * Builds the diagnosis section of the record window: a ConsultationSection over "Consulta7.DBF"
 * whose history rows show each consultation's date and the diagnoses ticked, and whose page rows
 * bind twelve logical fields and one text field to the page's properties. The whole description
 * goes to ConsultationSection.
 */
#include "record/consultation_sections.h"
#include "record/field_positions.h"
#include "record/history_fields.h"
#include "record/section_rows.h"

namespace vitaplena {
namespace {

// The diagnoses ticked in fields 3 to 14; the last caption has no blank.
BARRAYSERVER::Row historyRow(const xbase::Table& table) {
    // Field 2 is the date; fields 3 to 14 are read in caption order, so ticks at 3 and 9 give
    // "Obesidad Hipertensión ".
    return {
        dateAt(table, 2),
        tickedCaptions(table, 3,
                       {"Obesidad ", "Diabetes 1 ", "Diabetes 2 ", "Enf. Cardiovasculares ",
                        "Hipercolesterolemia ", "Hipertrigliceridemia ", "Hipertensión ", "Gota ",
                        "Alcoholismo ", "Cáncer ", "Cirrosis ", "Insuficiencia Renal"})};
}

}  // namespace

std::unique_ptr<ConsultationSection> makeDIAGNOSTICO() {
    // Seventh when a patient is opened, started or saved, fifth when pages go back to their
    // history view; no extra hooks.
    SectionDescription description{
        "DIAGNOSTICO",
        "Consulta7.DBF",
        QStringLiteral("Diagnostico"),
        {.open = 7, .start = 7, .reset = 5, .save = 7},
        historyFields("DIAGNOSTICO"),
        historyRow,
        {logicalRow("DGOBESIDAD", "LDOBESIDAD"), logicalRow("DGDIABETE1", "LDDIABETES1"),
         logicalRow("DGDIABETE2", "LDDIABETES2"), logicalRow("DGCARDIOV", "LDCARDIOVASCULAR"),
         logicalRow("DGCOLESTER", "LDCOLESTEROL"), logicalRow("DGTRIGLICE", "LDTRIGLICERIDO"),
         logicalRow("DGARTERIAL", "LDARTERIAL"), logicalRow("DGGOTA", "LDGOTA"),
         logicalRow("DGALCOHOL", "LDALCOHOL"), logicalRow("DGCANCER", "LDCANCER"),
         logicalRow("DGCIRROSIS", "LDCIRROSIS"), logicalRow("DGRENAL", "LDRENAL"),
         textRow("DIAGNOSTIC", "CDIAGNOSTICO")},
        {}};
    return std::make_unique<ConsultationSection>(std::move(description));
}

}  // namespace vitaplena
