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

// A laboratory value is a concentration, never below 0: a negative one is
// refused on saving rather than stored.
SectionRow labValue(std::string field, const char* property, const QString& label) {
    SectionRow row = labelled(numberRow(std::move(field), property), label);
    row.refuseNegative = true;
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
        {labValue("GLUCOSA", "NGLUCOSA", QStringLiteral("Glucosa")),
         labValue("COLESTEROL", "NCOLESTEROL", QStringLiteral("Colesterol")),
         labValue("LDL", "NLDL", QStringLiteral("LDL")),
         labValue("HDL", "NHDL", QStringLiteral("HDL")),
         labValue("TRIGLICER", "NTRIGLICERIDOS", QStringLiteral("Triglicéridos")),
         labValue("HEMOGLOBIN", "NHEMOGLOBINA", QStringLiteral("Hemoglobina")),
         labValue("ALBUMINA", "NALBUMINA", QStringLiteral("Albúmina")), textRow("OTROS", "COTROS")},
        {}};
    return std::make_unique<ConsultationSection>(std::move(description));
}

}  // namespace vitaplena
