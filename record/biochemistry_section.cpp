#include "record/consultation_sections.h"
#include "record/field_positions.h"
#include "record/history_fields.h"
#include "record/section_rows.h"

namespace vitaplena {
namespace {

// The date and the seven values, fields 2 to 9.
BARRAYSERVER::Row historyRow(const xbase::Table& table) {
    BARRAYSERVER::Row row{dateAt(table, 2)};
    for (size_t position = 3; position <= 9; ++position)
        row.append(numberAt(table, position));
    return row;
}

}  // namespace

std::unique_ptr<ConsultationSection> makeBIOQUIMICA() {
    SectionDescription description{
        "BIOQUIMICA",
        "Consulta4.DBF",
        QStringLiteral("Evaluación Bioquímica"),
        {.open = 4, .start = 4, .reset = 7, .save = 4},
        historyFields("BIOQUIMICA"),
        historyRow,
        {labelled(numberRow("GLUCOSA", "NGLUCOSA"), QStringLiteral("Glucosa")),
         labelled(numberRow("COLESTEROL", "NCOLESTEROL"), QStringLiteral("Colesterol")),
         labelled(numberRow("LDL", "NLDL"), QStringLiteral("LDL")),
         labelled(numberRow("HDL", "NHDL"), QStringLiteral("HDL")),
         labelled(numberRow("TRIGLICER", "NTRIGLICERIDOS"), QStringLiteral("Triglicéridos")),
         labelled(numberRow("HEMOGLOBIN", "NHEMOGLOBINA"), QStringLiteral("Hemoglobina")),
         labelled(numberRow("ALBUMINA", "NALBUMINA"), QStringLiteral("Albúmina")),
         textRow("OTROS", "COTROS")},
        {}};
    return std::make_unique<ConsultationSection>(std::move(description));
}

}  // namespace vitaplena
