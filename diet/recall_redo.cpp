/*
 * Rewrites a stored recall's meal and day-total rows from its stored food lines, without a page.
 * Both tables are switched to tag Principal while the recall is found, and their own orders are
 * kept and restored. The rows a save would write are locked first; every meal is then computed and
 * checked exactly as a save checks it. Only after every check passes are the meal rows written,
 * with the day-total row last. The lines themselves are never changed.
 */
#include "diet/recall_redo.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "controls/barrayserver.h"
#include "diet/recall_checks.h"
#include "diet/recall_rows.h"
#include "diet/recall_section.h"
#include "foods/food_line.h"
#include "foods/nutrient_totals.h"
#include "foods/order_kept.h"
#include "record/record_error.h"
#include "xbase/error.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// Meal number 0 is the day-total row of a recall.
constexpr int kDayTotal = 0;

// Where the recall lies in its tables.
struct RecallPlace {
    int patient;
    xbase::Date date;
    int day;
};

// Positions records on the summary row of that meal through its key; false when no such row
// exists.
bool seekRow(xbase::Table& records, const RecallPlace& at, int meal) {
    return records.seek(xbase::Value::character(recallKey(at.patient, at.date, at.day, meal)));
}

// The locks of the summary rows stored, day-total row first, as a save takes
// them; none when one is held elsewhere past the lock wait.
std::vector<std::unique_ptr<xbase::RecordLock>> lockRows(xbase::Table& records,
                                                         const RecallPlace& at) {
    // Locks are taken in the same order a save takes them, day-total row first, and each one stays
    // held while its unique_ptr lives in the vector.
    std::vector<std::unique_ptr<xbase::RecordLock>> locks;
    for (const int meal : {kDayTotal, 1, 2, 3, 4, 5}) {
        if (!seekRow(records, at, meal)) continue;
        try {
            locks.push_back(std::make_unique<xbase::RecordLock>(records));
        } catch (const xbase::Error& error) {
            // Any other error is rethrown. A lock refused past the wait returns an empty vector,
            // which destroys the locks already taken; redoRecall reads empty as Busy.
            if (error.code() != xbase::ErrorCode::LockFailed) throw;
            return {};
        }
    }
    return locks;
}

// A meal's stored lines in their order, as the grid holds them.
std::vector<BARRAYSERVER::Row> mealLines(xbase::Table& lines, const RecallPlace& at, int meal) {
    // Lines are placed 1, 2, 3... in the order they are visited and carry an empty name, since
    // only the quantities feed CALCULADATOS.
    std::vector<BARRAYSERVER::Row> rows;
    forEachRecallLine(lines, at.patient, at.date, at.day, meal, [&] {
        rows.push_back(
            storedRecallLine(lines, at.date, meal, static_cast<int>(rows.size()) + 1, {}));
    });
    return rows;
}

// The five meals' vectors from their stored lines, refused as a save refuses them.
std::array<NutrientVector, kRecallMeals> checkedMeals(const RecallTables& tables,
                                                      const RecallPlace& at) {
    std::array<NutrientVector, kRecallMeals> vectors;
    for (int meal = 1; meal <= kRecallMeals; ++meal) {
        try {
            // Computed for 1 portion, as RecallSection::CALCULADIETAS computes it.
            vectors[meal - 1] =
                CALCULADATOS(tables.foods, tables.personal, mealLines(tables.lines, at, meal), 1);
        } catch (const UnitWeightError& error) {
            throw RecordError(QStringLiteral("Guardar recordatorio"),
                              error.inMeal(recallMealName(meal)).message());
        }
    }
    // Both refusals run on all five vectors before writeRow is reached, so a failed check leaves
    // every row as it was.
    refuseEnergyExcess(at.day, vectors);
    refuseWideTotals(tables.records, vectors);
    return vectors;
}

// A meal row that is not stored is skipped rather than appended, so a redo never adds rows.
void writeRow(xbase::Table& records, const RecallPlace& at, int meal, const NutrientVector& v) {
    if (!seekRow(records, at, meal)) return;
    putStoredVector(records, v);
    records.commit();
}

}  // namespace

RedoOutcome redoRecall(const RecallTables& tables, int patient, xbase::Date date, int day) {
    // These guards give each table back its own order on any way out of this function, return or
    // throw.
    const OrderKept recordsOrder(tables.records);
    const OrderKept linesOrder(tables.lines);
    tables.records.setOrder("Principal");
    tables.lines.setOrder("Principal");
    const RecallPlace at{patient, date, day};
    // The day-total row is what lists a recall; without it there is nothing to redo.
    if (!seekRow(tables.records, at, kDayTotal)) return RedoOutcome::Gone;
    const std::vector<std::unique_ptr<xbase::RecordLock>> locks = lockRows(tables.records, at);
    if (locks.empty()) return RedoOutcome::Busy;
    // Computed and checked while the locks are held, so nothing can change the rows between the
    // check and the write.
    const std::array<NutrientVector, kRecallMeals> vectors = checkedMeals(tables, at);
    NutrientVector dayTotal;
    for (int meal = 1; meal <= kRecallMeals; ++meal) {
        writeRow(tables.records, at, meal, vectors[meal - 1]);
        dayTotal += vectors[meal - 1];
    }
    // The day-total row is written after the meals, keeping the order a save uses.
    writeRow(tables.records, at, kDayTotal, dayTotal);
    return RedoOutcome::Done;
}

}  // namespace vitaplena
