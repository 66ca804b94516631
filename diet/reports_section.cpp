/*
 * Keeps the reports page's report date and fills its history with the totals of each food guide
 * stored for the patient, read from "Consulta9.DBF". The page writes nothing through its section,
 * because store, checkSave and putValues are empty. DATOSCONSUMO gives the summary rows of one of
 * the three recall pages.
 */
#include "diet/reports_section.h"

#include "diet/recall_section.h"
#include "platform/ui/date_text.h"
#include "record/history_fields.h"
#include "record/record_model.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const char kPage[] = "REPORTES";
const char kGuides[] = "Consulta9.DBF";

}  // namespace

ReportsSection::ReportsSection(std::shared_ptr<EquivalentsSource> source)
    : DatedSection(kPage, kGuides, historyFields(kPage),
                   SectionOrders{.open = 9, .start = 0, .reset = 13, .save = 0}),
      source_(std::move(source)) {}

void ReportsSection::initialise(SectionContext& context) {
    page().DFECHAF = {};
    page().DFECHA = context.today;
    page().LMODIFICADO = false;
}

void ReportsSection::load(SectionContext& context) {
    const xbase::Date date = table(context).getDate("FECHA");
    page().DFECHA = date;
    page().DFECHAF = date;
    page().LMODIFICADO = false;
}

void ReportsSection::buildHistory(SectionContext& context) {
    xbase::Table& guides = table(context);
    std::vector<BARRAYSERVER::Row> rows;
    // The scan starts wherever seekPatient left the table and stops at the first row that
    // onPatient rejects, so only that patient's run of rows is listed.
    for (; onPatient(context); guides.skip()) {
        rows.push_back({ui::toQDate(guides.getDate("FECHA")), guides.getNumber("TKCAL"),
                        guides.getNumber("TPROTEINAS"), guides.getNumber("TLIPIDOS"),
                        guides.getNumber("THDEC")});
    }
    history().USE(std::move(rows));
}

void ReportsSection::SELECCION(SectionContext& context) {
    seekPatient(context);
    // initialise runs after the seek, so DFECHA is today even when the table stands on a stored
    // guide; a row's date is taken only by load.
    initialise(context);
    if (onPatient(context)) buildHistory(context);
}

void ReportsSection::store(SectionContext& /*context*/, bool /*asNew*/) {}

void ReportsSection::checkSave(SectionContext& /*context*/) {}

void ReportsSection::putValues(SectionContext& /*context*/, xbase::Table& /*table*/) {}

}  // namespace vitaplena

namespace vitaplena {

std::vector<BARRAYSERVER::Row> DATOSCONSUMO(const RecordModel& model, int day) {
    // Day 1 maps to RECORDATORIO1 and day 2 to RECORDATORIO2; any other day, such as 0, 3 or 7,
    // maps to RECORDATORIO3.
    const int page = day == 1 || day == 2 ? day : 3;
    const auto* recall =
        dynamic_cast<const RecallSection*>(model.section("RECORDATORIO" + std::to_string(page)));
    // The cast yields null when the record has no such section or the section is not a
    // RecallSection.
    if (recall == nullptr) return {};
    return recall->summary();
}

}  // namespace vitaplena
