#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/barrayserver.h"
#include "diet/intake_key.h"
#include "diet/recall_rows.h"
#include "diet/recall_summary.h"
#include "foods/nutrient_vector.h"
#include "record/dated_section.h"
#include "record/record_pages.h"
#include "store/app_context.h"

// One of the three 24-hour recall pages without its widgets: the five meals'
// food lines, the "Resumen" rows, and their storage in "Recordatorio.DBF"
// (totals per meal and for the day) and "RecordatDet.DBF" (food lines).
namespace vitaplena {

class FoodRows;

inline constexpr int kRecallLines = 20;

// The recall of one day: 1 "Recordatorio Día 1", 2 "Recordatorio Día 2",
// 3 "Recordatorio Fin de Semana". Page RECORDATORIO1 to RECORDATORIO3.
// Orders: open 8 (the three in day order), start 10, reset and save 7 + day.
//
// Meal rows follow foods/food_line.h's eleven fields (recallLineFields());
// meals are numbered 1 "Desayuno" to 5 "Cena". The summary holds seven rows
// (recall_summary.h).
class RecallSection : public DatedSection {
  public:
    // app: its foods table's name (CBDINGREDS) among the record's tables.
    RecallSection(AppContext& app, int day);

    int day() const { return day_; }

    // A meal's rows (REQUIRES: meal 1-5) and all five at once (INICIAPLATILLOS):
    // the page's grids hand their rows here before a save or a summary, and
    // show them after a load or a new recall. Setting rows changes neither
    // the modified flag nor the summary.
    const std::vector<BARRAYSERVER::Row>& meal(int meal) const;
    void setMeal(int meal, std::vector<BARRAYSERVER::Row> rows);
    void INICIAPLATILLOS(std::array<std::vector<BARRAYSERVER::Row>, kRecallMeals> meals);

    // The seven "Resumen" rows as last built (a new recall, a load, RESUMEN).
    const std::vector<BARRAYSERVER::Row>& summary() const { return summary_; }
    // The "% IDR" bases as GETINFO last took them.
    const IntakeBases& bases() const { return bases_; }

    // Takes the "% IDR" bases from the window (NGET, the guide's equivalents)
    // and the patient's intake row by exact key, "IDR.DBF" being read at the
    // first call of the section's life; then builds the "% IDR" row again
    // from the "Total" row shown.
    void GETINFO(SectionContext& context);
    // The vector of a meal's lines over the record's foods tables (1
    // portion). Throws UnitWeightError placed in the meal. REQUIRES: meal 1-5.
    NutrientVector CALCULADIETAS(SectionContext& context, int meal) const;
    // The seven summary rows computed afresh from the five meals with the
    // current bases, each meal by itself (recallSummaryRows): a meal with a
    // line whose unit has no weight shows its title alone, and so do "Total"
    // and "% IDR". Returns the first such meal's failure, placed in its
    // meal; none when the whole day was weighed. Throws xbase::Error when a
    // foods table cannot be read, the rows then holding their titles alone.
    std::optional<UnitWeightError> RESUMEN(SectionContext& context);

    // True when the patient shown has this day's recall of date stored (its
    // day-total row): what a print reads.
    bool isStored(SectionContext& context, xbase::Date date);

    // INITRECD: DFECHAF empty, DFECHA today, not modified, 20 blank lines
    // dated today in each meal, and a summary of zeros.
    void initialise(SectionContext& context) override;
    // F2MRECORDATORIO of the date of the summary row the table stands on:
    // DFECHA and DFECHAF that date, each meal's stored lines in their order
    // numbered 1.. (names from the food's row in the record's foods tables,
    // FoodRows, "No Encontrado" for a key they lack) and padded with blank
    // lines to 20, the six stored summary rows (a missing one as zeros) and
    // "% IDR". A line whose food the tables hold is weighed by its row as it
    // is now (reweighStoredLine), its quantity and unit as stored; a line of
    // a food they lack keeps what was stored. Not modified, unless that
    // weighing changed some line's net grams.
    void load(SectionContext& context) override;
    // TABLARECD: the day-total rows of this day among the patient's rows
    // from the current one on, in the tag's order (oldest first).
    void buildHistory(SectionContext& context) override;
    // Every page initialises and lists; the day-1 page also loads the
    // patient's oldest date with a day-total row (whatever its day), rows
    // without one being what an interrupted save left. When that date has no
    // day-1 recall, its stored day-1 lines, if any, are loaded with DFECHAF
    // empty, so a save stores it as new without asking.
    void SELECCION(SectionContext& context) override;
    std::optional<QString> verifyCaption() const override { return recallDayCaption(day_); }
    // checkValues first, then the locks of the six summary rows and of every
    // stored line the store would change. Throws RecordError, with
    // refusedSaveMessage; RecordInUseError when another station holds one of
    // those rows.
    void checkSave(SectionContext& context) override;
    // NEWRECORDATORIO and ACTRECORDATORIO, in the order that never lists a
    // recall whose lines were not written: each meal's lines by place (a
    // line without key or quantity deletes the stored line of its place),
    // then each meal's vector into its row, then the day's total (the sum of
    // the five meals) into the day-total row. With asNew a missing row is
    // appended, filled and committed at once; without it a missing row is
    // not written, and nothing is written while the day-total row is missing.
    // While it writes, the save's note names the patient, date and day
    // (store/save_note.h); an engine error or a lock refused on the way
    // leaves it for the next start.
    void store(SectionContext& context, bool asNew) override;

  protected:
    // The day-total row of (patient, date, day).
    bool seekConsultation(SectionContext& context, xbase::Date date) override;
    // Writes the day's total, the sum of the five meals, into the row the
    // table stands on.
    void putValues(SectionContext& context, xbase::Table& table) override;
    // Refuses with a RecordError, naming what to correct: a line whose unit
    // has no weight (UnitWeightError's message); the first meal above 10,000
    // kcal, all five checked before anything else; a meal's or the day's
    // value wider than its field of "Recordatorio.DBF"; a line's value wider
    // than its field of "RecordatDet.DBF" (a quantity of 10,000 or more).
    void checkValues(SectionContext& context) override;

  private:
    std::array<NutrientVector, kRecallMeals> mealVectors(SectionContext& context) const;
    void loadDate(SectionContext& context, xbase::Date date);
    // The meal's stored lines into its rows (see load); true when a line was
    // weighed to other grams than it stored.
    bool loadMeal(SectionContext& context, FoodRows& foods, xbase::Date date, int meal);
    std::vector<BARRAYSERVER::Row> storedSummary(SectionContext& context, xbase::Date date);
    void storeMealLines(SectionContext& context, int meal);
    // v into the summary row of meal, appended when missing and asNew.
    void storeSummary(SectionContext& context, int meal, const NutrientVector& v, bool asNew);
    // The patient's oldest day-total row of any day becomes current; false
    // when the patient has none.
    bool seekOldestRecall(SectionContext& context);
    // The summary row (patient, date, this day, meal) becomes current.
    bool seekSummary(SectionContext& context, xbase::Date date, int meal);
    // The stored line of a meal's place becomes current.
    bool seekLine(SectionContext& context, int meal, int order);
    void checkLocks(SectionContext& context);
    const IntakeTable& intakes(SectionContext& context);

    AppContext& app_;
    int day_;
    std::array<std::vector<BARRAYSERVER::Row>, kRecallMeals> meals_;
    IntakeBases bases_;  // before summary_, which is made from it
    std::vector<BARRAYSERVER::Row> summary_;
    std::optional<IntakeTable> intakes_;
};

// The blank line of a meal: date, 0, position, 0, 0, "", "", 0, 0, 0, "".
BARRAYSERVER::Row blankRecallLine(xbase::Date date, int position);

// A recall page as the record registers it: its tab and its section.
struct RecallSectionMaker {
    RecordPage page;  // RECORDATORIO1-3, the day's caption, tabs 10, 11, 12, dated
    std::function<std::unique_ptr<DatedSection>()> section;
};

// The three recall pages; each section made keeps app.
std::vector<RecallSectionMaker> recallSectionMakers(AppContext& app);

}  // namespace vitaplena
