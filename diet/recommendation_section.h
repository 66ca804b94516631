#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "controls/barrayserver.h"
#include "record/dated_section.h"
#include "record/record_pages.h"

// The recommendations page without its widgets: for one consultation date an
// opening and a closing text ("Consulta10.DBF", memos INICIAL and FINAL, kept
// as the rich-edit control gives them) and up to 20 recommendations chosen
// from the catalogue ("Consulta11.DBF", one row per place ORDEN with the
// catalogue's CLAVE).
namespace vitaplena {

inline constexpr int kRecommendationRows = 20;

// The page's values: its two texts by the names of their controls.
inline const QString kOpeningText = QStringLiteral("RECINICIAL");
inline const QString kClosingText = QStringLiteral("RECFINAL");

// The fields of the chosen list (OBRECOMEND): "Clave" N4, "Corto" C40.
const std::vector<ArrayField>& recommendationFields();
inline constexpr int kChosenKey = 0;
inline constexpr int kChosenTitle = 1;
// ARENGLONES: 20 rows {0, ""}.
std::vector<BARRAYSERVER::Row> blankRecommendations();

// Page RECOMENDACION. Orders: open 10, start 9, reset 12, save 12.
//
// The texts and the list are stored without a question, under the page's
// date, the consultation appended when the patient has none of that date.
class RecommendationSection : public DatedSection {
  public:
    RecommendationSection();

    // The chosen list, 20 rows of recommendationFields(); row i is place i.
    const std::vector<BARRAYSERVER::Row>& chosen() const { return chosen_; }
    // The grid's rows handed in before a save; neither marks nor stores.
    void setChosen(std::vector<BARRAYSERVER::Row> rows) { chosen_ = std::move(rows); }
    // What DETALLE is stored as: the history then lists the chosen titles
    // rather than "Recomendación Específica". Nothing of the page changes it.
    bool LDETALLE() const { return detail_; }

    // INITCONSULTA10: DFECHA today, DFECHAF empty, both texts empty, the
    // blank list, not modified.
    void initialise(SectionContext& context) override;
    // F2MCONSULTA10 of the record the table stands on: its date, its two
    // memos as stored, its stored rows one after another in ORDEN order (each
    // with its catalogue title, empty for a key the catalogue lost), padded
    // to 20; not modified.
    void load(SectionContext& context) override;
    // TABLAC10: one row per consultation of the patient from the current
    // record on, newest first: its date and, when DETALLE, the first 20
    // characters of each chosen title run together, else "Recomendación
    // Específica".
    void buildHistory(SectionContext& context) override;
    // Opening a patient loads no recommendations: the page starts new and
    // lists the patient's dates.
    void SELECCION(SectionContext& context) override;
    std::optional<QString> verifyCaption() const override { return std::nullopt; }
    // The locks of the record of the page's date and of its stored rows
    // 1-20. Throws RecordInUseError with recordInUseMessage().
    void checkSave(SectionContext& context) override;
    // ACTRECOMENDACION: the record of the page's date (appended when
    // missing) takes both texts as they stand, emptied ones included, and
    // DETALLE; each place of the list with a key is stored under its place,
    // and a place without one deletes the row stored there. DFECHAF takes
    // DFECHA.
    void store(SectionContext& context, bool asNew) override;

  protected:
    void putValues(SectionContext& context, xbase::Table& table) override;

  private:
    std::vector<BARRAYSERVER::Row> storedRows(SectionContext& context, xbase::Date date) const;
    QString historyText(SectionContext& context, xbase::Date date) const;
    void storeRow(SectionContext& context, int place);
    // The stored row of place 1-20 of the page's date becomes current.
    bool seekRow(SectionContext& context, int place) const;

    std::vector<BARRAYSERVER::Row> chosen_;
    bool detail_ = false;
};

// The recommendations page as the record registers it: tab 16, "Recomendaciones".
struct RecommendationSectionMaker {
    RecordPage page;
    std::function<std::unique_ptr<DatedSection>()> section;
};
RecommendationSectionMaker recommendationSectionMaker();

}  // namespace vitaplena
