#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/barrayserver.h"
#include "diet/equivalents_source.h"
#include "diet/food_guide.h"
#include "record/dated_section.h"
#include "record/record_pages.h"

// The food-equivalent guide page without its widgets: the guide's 20 rows,
// its energy and shares, the flags that say which rows a calculation
// derives, and its storage in "Consulta9.DBF" (the totals and the shares)
// and "Consulta8.DBF" (one row per guide row).
namespace vitaplena {

inline constexpr char kGuidePage[] = "GUIAALIMENTARIA";

// What asks for a calculation.
enum class GuideTrigger {
    // The form view is shown: only a guide dated today or undated, and one
    // loaded as stored only when it does not have the facts' energy.
    FormShown,
    CellAccepted,   // an equivalents value was accepted
    NewGuide,       // a new guide was started
    SharesChanged,  // the protein or lipid share changed: only with an energy
    // The guide is shown, or the facts' energy may have changed while it is:
    // only a guide dated today or undated whose energy is not the one the
    // facts' positive energy gives.
    EnergyFollowed,
};

// What a calculation did.
struct GuideOutcome {
    bool computed = false;
    // The guide had an energy and was computed for another: it is modified,
    // so that a save stores what is shown.
    bool energyChanged = false;
    // The refusal to tell the user; empty when there is none, or when the
    // same refusal was told already for the same energy, date and shares.
    QString message;
};

// Page GUIAALIMENTARIA over "Consulta9.DBF", tab 9. Its values: NPCTPROT,
// NPCTLIPIDOS, NPCTHDEC, NGET, and after each calculation or load the
// equivalents per food group the facts take (NEVERDURAS ... NEETANOL).
// Orders: open 9, start 8, reset 11, save 11.
class GuideSection : public DatedSection {
  public:
    // source: the window's "Equivalentes.Dbf", read at the first need.
    explicit GuideSection(std::shared_ptr<EquivalentsSource> source);

    EquivalentsSource& source() { return *source_; }
    // The guide shown, rows 1-20 at 0-19.
    const GuideRows& rows() const { return rows_; }
    bool LCALCEQUIV() const { return calcEquiv_; }
    bool LMODGRASAS() const { return modFats_; }
    bool LMODAZUCARES() const { return modSugars_; }
    double NGET() const;

    // The guide as its grid shows it: Fecha, NGrupo, Grupo, Energia,
    // NumEquiv, Kcal, Proteina, Lipidos, HdeC (guideGridFields), a row per
    // guide row; the group's name and share empty while the group table is
    // faulty.
    std::vector<BARRAYSERVER::Row> gridRows();

    // An edit of row (1-20) starts: row 13 (fats) or 14 (sugars) is no
    // longer derived for this guide.
    void startEdit(int row);
    // A typed equivalents value of row (1-20) is kept with one decimal and
    // the page is modified. Throws GuideRefused outside 0 to 99.9, the row
    // unchanged.
    void acceptEquivalents(int row, double value);
    // The wished shares of protein and lipids: the page modified and rows
    // 1-12 derived again at the next calculation.
    void setShares(double protein, double lipids);
    // A new guide dated today (NUEVO): initialised, the energy taken from
    // the facts, modified; the caller computes.
    void startNew(SectionContext& context);

    // The calculation, when trigger calls for one: the energy taken from the
    // facts when the guide has none, the facts have another positive one, or
    // the guide is dated today; then the guide computed, its equivalents and
    // shares handed to the facts, LCALCEQUIV cleared; a guide whose energy
    // changed is modified. A refusal (no energy, shares out of range, a
    // faulty group table) leaves the guide as it was, its energy included.
    GuideOutcome CALCULOS(SectionContext& context, GuideTrigger trigger);

    // INITCONSULTA9: a blank guide dated today, not stored, not modified,
    // shares 15/25/60, no energy, every row derived (LCALCEQUIV).
    void initialise(SectionContext& context) override;
    // F2MCONSULTA9 of the record the table stands on: its date, energy and
    // shares, its 20 rows of "Consulta8.DBF"; not modified and LCALCEQUIV
    // cleared, so the guide shows as stored; rows 13 and 14 count as typed
    // where they are not what their rule gives for what was stored
    // (typedFatsAndSugars); its equivalents and shares handed to the facts.
    // Shown, it is not worked out again until its energy or shares change.
    void load(SectionContext& context) override;
    // TABLAC9: Fecha, Kcal, Proteina, Lipidos, HdeC of the patient's guides
    // from the current record on, newest first.
    void buildHistory(SectionContext& context) override;
    std::optional<QString> verifyCaption() const override;
    // The locks of the "Consulta9.DBF" record and the 20 "Consulta8.DBF" rows
    // of the page's date, after the values are checked. Throws RecordError.
    void checkSave(SectionContext& context) override;
    // ACTGUIAALIM: the 20 rows of "Consulta8.DBF" and the "Consulta9.DBF"
    // record of the page's date, updated in place where stored; asNew
    // appends what is missing, and without it nothing is written when the
    // date has no guide.
    void store(SectionContext& context, bool asNew) override;

  protected:
    bool furtherCondition() const override { return NGET() > 0; }
    QString missingForSave(const PatientRecord& patient) const override;
    void putValues(SectionContext& context, xbase::Table& table) override;
    // A value wider than its field is refused before anything is written.
    void checkValues(SectionContext& context) override;

  private:
    // PASADATOS: the equivalents per food group and the shares into the
    // page's values and the facts.
    void PASADATOS(SectionContext& context);
    bool seekRow(SectionContext& context, int group);
    void storeRow(SectionContext& context, int group);
    void takeEnergy(SectionContext& context);
    bool datedTodayOrUndated(const SectionContext& context) const;
    bool followsEnergy(const SectionContext& context) const;
    bool calledFor(const SectionContext& context, GuideTrigger trigger) const;
    void takeTypedRows();
    GuideOutcome refused(SectionContext& context, const QString& message);

    std::shared_ptr<EquivalentsSource> source_;
    GuideRows rows_{};
    bool calcEquiv_ = true;
    bool modFats_ = false;
    bool modSugars_ = false;
    // Loaded and not worked out since: the guide shows what was stored.
    bool asStored_ = false;
    QString lastRefusal_;
};

// The fields of the guide grid's table.
std::vector<ArrayField> guideGridFields();

// The guide page as the record registers it: tab 9 "Guía Alimentaria".
RecordPage guidePage();

}  // namespace vitaplena
