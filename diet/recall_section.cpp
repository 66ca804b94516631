/*
 * One page of a 24-hour recall for day 1, 2 or 3, holding five meals of food lines and the summary
 * rows computed from them. Loading reads each meal's stored lines through forEachRecallLine,
 * weighs them again against the foods, and builds the summary from the stored rows. A save is
 * preceded by checkSave, which runs the value refusals and then tests every lock. store then
 * writes the lines, the meal rows and the day-total row last, since only that last row lists a
 * recall in the history. GETINFO must run before the summary's share row means anything, because
 * bases_ comes from the intake row it finds.
 */
#include "diet/recall_section.h"

#include <string>
#include <utility>

#include "controls/search_fold.h"
#include "controls/valor.h"
#include "diet/recall_checks.h"
#include "diet/recall_rows.h"
#include "foods/food_line.h"
#include "foods/food_rows.h"
#include "foods/nutrient_summary.h"
#include "foods/nutrient_totals.h"
#include "foods/stored_line_weight.h"
#include "platform/ui/date_text.h"
#include "platform/ui/refused_save_message.h"
#include "record/history_fields.h"
#include "record/record_error.h"
#include "store/save_note.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

constexpr int kDayTotal = 0;
const char* const kDetail = "RecordatDet.DBF";
const char* const kPersonal = "Personal.DBF";
const char* const kIntakes = "IDR.DBF";

// The page names are "RECORDATORIO1" to "RECORDATORIO3"; the same name selects the history fields.
std::string pageNameOf(int day) {
    return "RECORDATORIO" + std::to_string(day);
}

int patientOf(const SectionContext& context) {
    return static_cast<int>(context.record.NNUMPAC);
}

// One blank row for each of the kRecallLines positions, numbered from 1.
std::vector<BARRAYSERVER::Row> blankLines(xbase::Date date) {
    std::vector<BARRAYSERVER::Row> rows;
    for (int position = 1; position <= kRecallLines; ++position)
        rows.push_back(blankRecallLine(date, position));
    return rows;
}

// Writes only the food values of a line. The key fields NUMERO, FECHA, DIA, COMIDA and ORDEN are
// written by storeMealLines when it appends a line; they are left alone when a stored line is
// updated.
void putLine(xbase::Table& lines, const BARRAYSERVER::Row& row) {
    using namespace foodline;
    lines.putNumber("CLAVE", VALORF(at(row, kCveIng)));
    lines.putNumber("CANTIDAD", VALORF(at(row, kCantidad)));
    lines.putString("UNIDAD", at(row, kUnidad).toString().toStdString());
    lines.putString("UNIDADB", at(row, kUnidadb).toString().toStdString());
    lines.putNumber("PesoUnit", VALORF(at(row, kPesoUnit)));
    lines.putNumber("PorComes", VALORF(at(row, kPorComes)));
    lines.putNumber("PesoNeto", VALORF(at(row, kPesoNeto)));
}

NutrientVector sum(const std::array<NutrientVector, kRecallMeals>& meals) {
    NutrientVector total;
    for (const NutrientVector& meal : meals)
        total += meal;
    return total;
}

}  // namespace

BARRAYSERVER::Row blankRecallLine(xbase::Date date, int position) {
    return {ui::toQDate(date), 0.0, double(position), 0.0, 0.0, QString(), QString(), 0.0, 0.0, 0.0,
            QString()};
}

// The reset and save numbers follow the day: 8, 9 and 10 for days 1 to 3.
RecallSection::RecallSection(AppContext& app, int day)
    : DatedSection(pageNameOf(day), "Recordatorio.DBF", historyFields(pageNameOf(day)),
                   {.open = 8, .start = 10, .reset = 7 + day, .save = 7 + day}),
      app_(app),
      day_(day),
      summary_(zeroRecallSummary(bases_)) {
    // The meals start as blank lines under an empty date until initialise or loadDate fills them.
    meals_.fill(blankLines({}));
}

// Meals are numbered 1 to kRecallMeals; at() throws std::out_of_range outside that range.
const std::vector<BARRAYSERVER::Row>& RecallSection::meal(int meal) const {
    return meals_.at(static_cast<size_t>(meal - 1));
}

void RecallSection::setMeal(int meal, std::vector<BARRAYSERVER::Row> rows) {
    meals_.at(static_cast<size_t>(meal - 1)) = std::move(rows);
}

void RecallSection::INICIAPLATILLOS(
    std::array<std::vector<BARRAYSERVER::Row>, kRecallMeals> meals) {
    meals_ = std::move(meals);
}

// Read on first use and kept in intakes_, so later calls reuse the same rows without reading the
// table again.
const IntakeTable& RecallSection::intakes(SectionContext& context) {
    if (!intakes_) intakes_ = IntakeTable::read(context.tables.table(kIntakes));
    return *intakes_;
}

void RecallSection::GETINFO(SectionContext& context) {
    // find gives nullopt when no row matches the patient's key, and intakeBases receives that
    // optional as it is.
    bases_ = intakeBases(context.facts, intakes(context).find(intakeKey(context.facts)));
    // The last summary row is the intake-share row. It is recomputed from the day-total row at
    // index kRecallMeals, which follows the five meal rows.
    summary_.back() = intakeShareRow(summary_.at(kRecallMeals), bases_);
}

// Each meal is computed for 1 portion. A unit without a weight is rethrown with the meal's name
// added.
NutrientVector RecallSection::CALCULADIETAS(SectionContext& context, int meal) const {
    try {
        return CALCULADATOS(context.tables.table(app_.CBDINGREDS), context.tables.table(kPersonal),
                            this->meal(meal), 1);
    } catch (const UnitWeightError& error) {
        throw error.inMeal(recallMealName(meal));
    }
}

std::array<NutrientVector, kRecallMeals> RecallSection::mealVectors(SectionContext& context) const {
    std::array<NutrientVector, kRecallMeals> vectors;
    for (int meal = 1; meal <= kRecallMeals; ++meal)
        vectors[meal - 1] = CALCULADIETAS(context, meal);
    return vectors;
}

// mealTotals numbers meals from 0, hence the + 1. totals.failure carries a unit-weight failure out
// to the caller instead of throwing it.
std::optional<UnitWeightError> RecallSection::RESUMEN(SectionContext& context) {
    // Figures of an earlier computation must not outlive a failed one.
    summary_ = recallSummaryRows(MealTotals::none(kRecallMeals), bases_);
    const MealTotals totals =
        mealTotals(recallMealTitles(), [&](int meal) { return CALCULADIETAS(context, meal + 1); });
    summary_ = recallSummaryRows(totals, bases_);
    return totals.failure;
}

// An empty DFECHAF with DFECHA set to today marks a page that no stored recall stands behind.
void RecallSection::initialise(SectionContext& context) {
    page().DFECHAF = {};
    page().DFECHA = context.today;
    page().LMODIFICADO = false;
    meals_.fill(blankLines(context.today));
    summary_ = zeroRecallSummary(bases_);
}

void RecallSection::load(SectionContext& context) {
    // The date is read from Campo02 of the summary row the table stands on.
    loadDate(context, table(context).getDate("Campo02"));
}

void RecallSection::loadDate(SectionContext& context, xbase::Date date) {
    page().DFECHAF = date;
    page().DFECHA = date;
    bool reweighed = false;
    FoodRows foods({context.tables.table(app_.CBDINGREDS), context.tables.table(kPersonal)});
    for (int meal = 1; meal <= kRecallMeals; ++meal) {
        // Every meal is loaded even after one of them has been weighed again, because the result
        // is only tested after each loadMeal call.
        if (loadMeal(context, foods, date, meal)) reweighed = true;
    }
    // Lines weighed anew differ from the stored rows the print reads: the
    // recall is to be saved again.
    page().LMODIFICADO = reweighed;
    // The summary comes from the stored rows, not from the reweighed lines, so it shows what is
    // stored.
    summary_ = storedSummary(context, date);
}

bool RecallSection::loadMeal(SectionContext& context, FoodRows& foods, xbase::Date date, int meal) {
    xbase::Table& lines = context.tables.table(kDetail);
    const int patient = patientOf(context);
    const int decimals = netWeightDecimals(lines);
    bool reweighed = false;
    std::vector<BARRAYSERVER::Row>& rows = meals_[meal - 1];
    rows.clear();
    forEachRecallLine(lines, patient, date, day_, meal, [&] {
        const std::optional<PickFood> food = foods.food(lines.getNumber("CLAVE"));
        rows.push_back(
            storedRecallLine(lines, date, meal, static_cast<int>(rows.size()) + 1,
                             food ? trimmedRight(food->name) : QStringLiteral("No Encontrado")));
        if (food && reweighStoredLine(rows.back(), *food, decimals)) reweighed = true;
    });
    // Blank rows pad the meal up to kRecallLines. A meal with more stored lines than that gets no
    // padding.
    for (int position = static_cast<int>(rows.size()) + 1; position <= kRecallLines; ++position)
        rows.push_back(blankRecallLine(date, position));
    return reweighed;
}

std::vector<BARRAYSERVER::Row> RecallSection::storedSummary(SectionContext& context,
                                                            xbase::Date date) {
    xbase::Table& records = table(context);
    std::vector<BARRAYSERVER::Row> rows;
    // Meal rows 1 to 5 come first, then the day total, then the share row added after the loop.
    // That is the index layout GETINFO relies on.
    for (const int meal : {1, 2, 3, 4, 5, kDayTotal}) {
        const NutrientVector v =
            seekSummary(context, date, meal) ? storedVector(records) : NutrientVector{};
        rows.push_back(nutrientSummaryRow(recallMealName(meal), v));
    }
    rows.push_back(intakeShareRow(rows.back(), bases_));
    return rows;
}

void RecallSection::buildHistory(SectionContext& context) {
    xbase::Table& records = table(context);
    std::vector<BARRAYSERVER::Row> rows;
    // Only this day's day-total rows enter the history; meal rows and other days' rows are
    // skipped.
    for (; onPatient(context); records.skip()) {
        if (records.getNumber("Campo03") == day_ && records.getNumber("Campo04") == kDayTotal)
            rows.push_back(recallHistoryRow(records));
    }
    history().USE(std::move(rows));
}

void RecallSection::SELECCION(SectionContext& context) {
    seekPatient(context);
    initialise(context);
    if (!onPatient(context)) return;
    buildHistory(context);
    // Only day 1 loads a recall on selection: the patient's first day-total row in table order.
    if (day_ != 1 || !seekOldestRecall(context)) return;
    const xbase::Date oldest = table(context).getDate("Campo02");
    loadDate(context, oldest);
    // That date may hold no day-1 recall: the page is then a new one, which
    // a save stores whole without asking.
    if (!seekSummary(context, oldest, kDayTotal)) page().DFECHAF = {};
}

// Meal rows and lines without their day-total row are what a save cut short
// left: only a day-total row names a recall.
bool RecallSection::seekOldestRecall(SectionContext& context) {
    // Meal rows are skipped until a day-total row or the end of the patient's rows is reached.
    seekPatient(context);
    xbase::Table& records = table(context);
    while (onPatient(context) && records.getNumber("Campo04") != kDayTotal)
        records.skip();
    return onPatient(context);
}

bool RecallSection::seekSummary(SectionContext& context, xbase::Date date, int meal) {
    // No patient or an empty date returns false without any seek.
    if (context.record.NNUMPAC == 0 || date.empty()) return false;
    return table(context).seek(
        xbase::Value::character(recallKey(patientOf(context), date, day_, meal)));
}

bool RecallSection::isStored(SectionContext& context, xbase::Date date) {
    return seekSummary(context, date, kDayTotal);
}

// Uses the page's DFECHA, so a line is sought under the date being shown or saved.
bool RecallSection::seekLine(SectionContext& context, int meal, int order) {
    return context.tables.table(kDetail).seek(xbase::Value::character(
        recallLineKey(patientOf(context), page().DFECHA, day_, meal, order)));
}

bool RecallSection::seekConsultation(SectionContext& context, xbase::Date date) {
    return seekSummary(context, date, kDayTotal);
}

// Refusals run in this order: a unit without a weight, a meal above the energy limit, totals too
// wide, then lines too wide. The first one that fails is the one reported.
void RecallSection::checkValues(SectionContext& context) {
    std::array<NutrientVector, kRecallMeals> vectors;
    try {
        vectors = mealVectors(context);
    } catch (const UnitWeightError& error) {
        throw RecordError(QStringLiteral("Guardar recordatorio"), error.message());
    }
    refuseEnergyExcess(day_, vectors);
    refuseWideTotals(table(context), vectors);
    refuseWideLines(context.tables.table(kDetail), meals_);
}

// A check or a lock refuses the save before anything is written, and says so.
// A lock held elsewhere stays told as such: a print that saves first says
// then its own words, not the save's.
void RecallSection::checkSave(SectionContext& context) {
    try {
        checkValues(context);
        checkLocks(context);
    } catch (const RecordInUseError& error) {
        // Caught before RecordError, so it is rethrown with its own type and only its message is
        // wrapped.
        throw RecordInUseError(error.operation(), ui::refusedSaveMessage(error.message()));
    } catch (const RecordError& error) {
        throw RecordError(error.operation(), ui::refusedSaveMessage(error.message()));
    }
}

void RecallSection::checkLocks(SectionContext& context) {
    for (const int meal : {kDayTotal, 1, 2, 3, 4, 5}) {
        // The body is empty, so only whether each lock can be had is tested; nothing is written.
        if (seekSummary(context, page().DFECHA, meal)) underLock(table(context), [] {});
    }
    for (int meal = 1; meal <= kRecallMeals; ++meal) {
        // Every grid position is tested, including blank ones, because a stored line at a
        // now-blank position is deleted by storeMealLines.
        for (int order = 1; order <= static_cast<int>(this->meal(meal).size()); ++order) {
            if (seekLine(context, meal, order)) underLock(context.tables.table(kDetail), [] {});
        }
    }
}

// The history lists a recall by its day-total row: the lines go first, then
// the meals' rows, and that row last, so that a save cut short never lists
// a recall whose lines were not written.
void RecallSection::store(SectionContext& context, bool asNew) {
    // Lines are never stored under a stored date without the day's total row
    // that lists them.
    const bool listed = seekSummary(context, page().DFECHA, kDayTotal);
    // Not new and not listed: nothing is written at all.
    if (!asNew && !listed) return;
    // Computed before the first write, so a unit without a weight throws with nothing stored.
    const std::array<NutrientVector, kRecallMeals> vectors = mealVectors(context);
    const SaveSubject subject{SaveKind::Recall, 0,    {},     QString::number(patientOf(context)),
                              page().DFECHA,    day_, !listed};
    // note.finish() is reached only if every write below succeeds; a throw leaves the note
    // unfinished.
    SaveNote note(table(context), subject);
    for (int meal = 1; meal <= kRecallMeals; ++meal)
        storeMealLines(context, meal);
    for (int meal = 1; meal <= kRecallMeals; ++meal)
        storeSummary(context, meal, vectors[meal - 1], asNew);
    storeSummary(context, kDayTotal, sum(vectors), asNew);
    note.finish();
}

void RecallSection::storeSummary(SectionContext& context, int meal, const NutrientVector& v,
                                 bool asNew) {
    xbase::Table& records = table(context);
    // A stored row is updated under its lock, whether or not the save is new.
    if (seekSummary(context, page().DFECHA, meal)) {
        underLock(records, [&] {
            putStoredVector(records, v);
            records.commit();
        });
        return;
    }
    // A missing row is appended only for a new save.
    if (!asNew) return;
    records.append();
    records.putNumber("Campo01", context.record.NNUMPAC);
    records.putDate("Campo02", page().DFECHA);
    records.putNumber("Campo03", day_);
    records.putNumber("Campo04", meal);
    putStoredVector(records, v);
    records.commit();
    // The appended row is released by its record number once its values are committed.
    records.unlockRecord(records.recno());
}

void RecallSection::putValues(SectionContext& context, xbase::Table& table) {
    // Writes the day's total, summed over all five meals, into the row the given table stands on.
    putStoredVector(table, sum(mealVectors(context)));
}

void RecallSection::storeMealLines(SectionContext& context, int meal) {
    xbase::Table& lines = context.tables.table(kDetail);
    const std::vector<BARRAYSERVER::Row>& rows = this->meal(meal);
    for (int order = 1; order <= static_cast<int>(rows.size()); ++order) {
        const BARRAYSERVER::Row& row = rows[order - 1];
        const bool stored = seekLine(context, meal, order);
        // A blank grid row at a stored order deletes that stored line, so lines cleared in the
        // grid do not stay in the table.
        if (!storedLine(row)) {
            if (stored)
                underLock(lines, [&] {
                    lines.deleteRecord();
                    lines.commit();
                });
            continue;
        }
        if (stored) {
            underLock(lines, [&] {
                putLine(lines, row);
                lines.commit();
            });
            continue;
        }
        // No stored line at this order: the line is appended with its key fields, then its values.
        lines.append();
        lines.putNumber("NUMERO", context.record.NNUMPAC);
        lines.putDate("FECHA", page().DFECHA);
        lines.putNumber("DIA", day_);
        lines.putNumber("COMIDA", meal);
        lines.putNumber("ORDEN", order);
        putLine(lines, row);
        lines.commit();
        lines.unlockRecord(lines.recno());
    }
}

std::vector<RecallSectionMaker> recallSectionMakers(AppContext& app) {
    std::vector<RecallSectionMaker> makers;
    for (int day = 1; day <= 3; ++day) {
        // The lambda captures app by reference, so app must outlive every maker that is called.
        makers.push_back({{pageNameOf(day), recallDayCaption(day), 9 + day, true},
                          [&app, day] { return std::make_unique<RecallSection>(app, day); }});
    }
    return makers;
}

}  // namespace vitaplena
