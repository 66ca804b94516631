#include "record/consultation_sections.h"
#include "record/field_positions.h"
#include "record/history_fields.h"
#include "record/section_rows.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// NINGUNA is the 25th field, which an older layout of 24 fields lacks.
constexpr size_t kNingunaPosition = 25;

// The symptoms ticked in fields 4 to 24, each caption with its blank, then
// "Ninguna" when that box is ticked too.
QString symptomText(const xbase::Table& table) {
    QString text = tickedCaptions(table, 4,
                                  {"Masticación ",
                                   "Salivación ",
                                   "Deglución ",
                                   "Percepción del Sabor ",
                                   "Náusea ",
                                   "Asco ",
                                   "Vómito ",
                                   "Mareos ",
                                   "Reflujo ",
                                   "Gastritis ",
                                   "Colitis ",
                                   "Estreñimiento ",
                                   "Diarrea ",
                                   "Flatulencia ",
                                   "Alergias alimentarias ",
                                   "Intolerancia a la Lactosa ",
                                   "Intolerancia al Gluten ",
                                   "Otras Intolerancias ",
                                   "Polifagia ",
                                   "Polidipsia ",
                                   "Poliuria "});
    if (table.fieldCount() >= kNingunaPosition && logicalAt(table, kNingunaPosition))
        text += QStringLiteral("Ninguna");
    return text;
}

BARRAYSERVER::Row historyRow(const xbase::Table& table) {
    return {dateAt(table, 2), symptomText(table)};
}

SectionRow ninguna() {
    SectionRow row = logicalRow("NINGUNA", "CNINGUNA");
    row.leastFields = kNingunaPosition;
    return row;
}

}  // namespace

std::unique_ptr<ConsultationSection> makeHABITOS2() {
    SectionDescription description{"HABITOS2",
                                   "Consulta3.DBF",
                                   QStringLiteral("Síntomas"),
                                   {.open = 3, .start = 3, .reset = 4, .save = 3},
                                   historyFields("HABITOS2"),
                                   historyRow,
                                   {textRow("ALIMINTOL", "CINTOLERANCIA"),
                                    logicalRow("MASTICACIO", "CMASTICACION"),
                                    logicalRow("SALIVACION", "CSALIVACION"),
                                    logicalRow("DEGLUCION", "CDEGLUCION"),
                                    logicalRow("SABOR", "CSABOR"),
                                    logicalRow("NAUSEA", "CNAUSEA"),
                                    logicalRow("ASCO", "CASCO"),
                                    logicalRow("VOMITO", "CVOMITO"),
                                    logicalRow("MAREOS", "CMAREOS"),
                                    logicalRow("REFLUJO", "CREFLUJO"),
                                    logicalRow("GASTRITIS", "CGASTRITIS"),
                                    logicalRow("COLITIS", "CCOLITIS"),
                                    logicalRow("ESTRNIMIEN", "CESTRENIMIENTO"),
                                    logicalRow("DIARREA", "CDIARREA"),
                                    logicalRow("FLATULEN", "CFLATULENCIA"),
                                    logicalRow("ALERGIAS", "CALERGIAS"),
                                    logicalRow("GLUCOSA", "CGLUCOSA"),
                                    logicalRow("GLUTEN", "CGLUTEN"),
                                    logicalRow("OINTOLERAN", "COINTOLERANCIAS"),
                                    logicalRow("POLIFAGIA", "CPOLIFAGIA"),
                                    logicalRow("POLIDIPSIA", "CPOLIDIPSIA"),
                                    logicalRow("POLIURIA", "CPOLIURIA"),
                                    ninguna()},
                                   {}};
    return std::make_unique<ConsultationSection>(std::move(description));
}

}  // namespace vitaplena
