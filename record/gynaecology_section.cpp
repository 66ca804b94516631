/*
 * Builds the gynaecology section over "Consulta5.DBF". Its history row shows the date, the
 * menarche text, the last period's date and one state word, and its page rows tie fields to the
 * page's properties, three whole-number rows with captions of their own. A loadedBeforeClear hook
 * copies pregnancy and lactation into the window facts whenever a record is loaded.
 */
#include "record/consultation_sections.h"
#include "record/field_positions.h"
#include "record/history_fields.h"
#include "record/section_rows.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

QString stateText(const xbase::Table& table) {
    // The checks run in this order, so a record marked both pregnant and lactating shows
    // "Embarazada"; with none ticked it shows "Normal".
    if (table.getLogical("EMBARAZOAC")) return QStringLiteral("Embarazada");
    if (table.getLogical("LACTANCIA")) return QStringLiteral("Lactancia");
    if (table.getLogical("MENOPAUSIA")) return QStringLiteral("Menopausia");
    return QStringLiteral("Normal");
}

// The column "Menarquia" is declared a date but shows MENARQUIA's text.
BARRAYSERVER::Row historyRow(const xbase::Table& table) {
    // Fields 2 and 4 are read as dates and field 3 as text; the state comes from the logical
    // fields by name.
    return {dateAt(table, 2), textAt(table, 3), dateAt(table, 4), stateText(table)};
}

// What the window knows of pregnancy and lactation follows the record loaded.
void takeWindowStates(SectionContext& context, DatedPageValues& page) {
    context.facts.LEMBARAZO = page.value(QStringLiteral("LEMBARAZO")).toBool();
    context.facts.LLACTANCIA = page.value(QStringLiteral("LLACTANCIA")).toBool();
}

}  // namespace

std::unique_ptr<ConsultationSection> makeGINECOLOGICOS() {
    // Fifth when a patient is opened, started or saved; sixth when pages go back to their history
    // view.
    SectionDescription description{
        "GINECOLOGICOS",
        "Consulta5.DBF",
        QStringLiteral("Datos Ginecológicos"),
        {.open = 5, .start = 5, .reset = 6, .save = 5},
        historyFields("GINECOLOGICOS"),
        historyRow,
        {textRow("MENARQUIA", "CMENARQUIA"), dateRow("FUM", "DFUM"),
         labelled(numberRow("CICLO", "NCICLO", Conversion::Whole),
                  QStringLiteral("Duración del Ciclo")),
         labelled(numberRow("SANGRADO", "NSANGRADO", Conversion::Whole),
                  QStringLiteral("Días de Sangrado")),
         labelled(numberRow("EMBARAZOS", "NEMBARAZOS", Conversion::Whole),
                  QStringLiteral("Número de Embarazos")),
         logicalRow("EMBARAZOAC", "LEMBARAZO"), textRow("ANTICONCEP", "CANTICONCEPTIVO"),
         logicalRow("LACTANCIA", "LLACTANCIA"), logicalRow("MENOPAUSIA", "LMENOPAUSIA"),
         textRow("ANOMENO", "NANOMENO")},
        {.loadedBeforeClear = takeWindowStates}};
    return std::make_unique<ConsultationSection>(std::move(description));
}

}  // namespace vitaplena
