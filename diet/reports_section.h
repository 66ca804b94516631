#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "controls/barrayserver.h"
#include "diet/equivalents_source.h"
#include "record/dated_section.h"
#include "store/app_context.h"

// The reports page "Reportes" without its widgets: the report date and the
// list of dates the patient has a food guide stored for ("Consulta9.DBF"),
// from which a date is chosen to print its diet analysis or diagnosis. The
// page stores nothing of its own: the prints write the report tables.
namespace vitaplena {

// Page REPORTES. Orders: open 9, reset 13; it starts nothing for a new
// patient and takes no part in a save.
class ReportsSection : public DatedSection {
  public:
    // source: the window's "Equivalentes.Dbf", shared with its food guide.
    explicit ReportsSection(std::shared_ptr<EquivalentsSource> source);

    EquivalentsSource& source() { return *source_; }

    // INITREPORTES: DFECHAF empty, DFECHA today, not modified.
    void initialise(SectionContext& context) override;
    // F2MCONSULTAR1 of the guide row the table stands on: DFECHA and
    // DFECHAF its date, not modified.
    void load(SectionContext& context) override;
    // TABLACR: {FECHA, TKCAL, TPROTEINAS, TLIPIDOS, THDEC} of each of the
    // patient's stored guides from the current row on, newest first.
    void buildHistory(SectionContext& context) override;
    // Opening a patient lists its guide dates and leaves the report date at
    // today: no date is loaded.
    void SELECCION(SectionContext& context) override;
    std::optional<QString> verifyCaption() const override { return std::nullopt; }
    // Nothing to store: the page's values live in no table.
    void store(SectionContext& context, bool asNew) override;
    void checkSave(SectionContext& context) override;

  protected:
    void putValues(SectionContext& context, xbase::Table& table) override;

  private:
    std::shared_ptr<EquivalentsSource> source_;
};

}  // namespace vitaplena

namespace vitaplena {

class RecordModel;

// EXPEDIENTE:DATOSCONSUMO: the summary rows of the recall page of day (1 the
// day-1 page, 2 the day-2 page, any other the weekend page); none while
// that page is not part of the record.
std::vector<BARRAYSERVER::Row> DATOSCONSUMO(const RecordModel& model, int day);

}  // namespace vitaplena
