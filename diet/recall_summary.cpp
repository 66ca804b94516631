/*
 * Builds the recall's "Resumen" rows: mealSummaryRows turns the five meal totals into five titled
 * rows and "Total", then intakeShareRow reads "Total" column by column and writes each listed
 * column's share of its base into "% IDR". kShareBases names each filled column and where its base
 * comes from: a field of IntakeBases, the patient's intake row, or a fixed number. intakeBases
 * gathers the window's figures and the optional intake row into one IntakeBases. zeroRecallSummary
 * runs the same path over five empty vectors.
 */
#include "diet/recall_summary.h"

#include <algorithm>
#include <utility>

#include "controls/valor.h"
#include "diet/recall_rows.h"
#include "foods/nutrient_summary.h"

namespace vitaplena {
namespace {

// What a filled column of "% IDR" compares with.
struct ShareBase {
    // One-based column, as the summary's titles count them; shareText's caller subtracts 1, so
    // column 2 reads total.value(1).
    int column;
    // shareText checks the kinds in order: intake first, then window, and the fixed base only when
    // both are absent.
    double IntakeBases::*window = nullptr;  // a value copied from the window
    std::optional<Intake> intake{};         // a value of the patient's intake row
    double fixed = 0;                       // a fixed base when neither
};

// Columns not listed here keep the empty text emptySummaryRow put there.
const ShareBase kShareBases[] = {
    {2, &IntakeBases::NGET},           {9, &IntakeBases::NEAZUCAR},
    {10, &IntakeBases::NECARNE},       {11, &IntakeBases::NECEREAL},
    {13, &IntakeBases::NEFRUTAS},      {14, &IntakeBases::NEGRASAS},
    {15, &IntakeBases::NELECHE},       {16, &IntakeBases::NELEGUMINOSAS},
    {17, &IntakeBases::NEVERDURAS},    {23, nullptr, std::nullopt, 2500},
    {26, nullptr, std::nullopt, 25},   {27, &IntakeBases::NGET},
    {28, nullptr, Intake::VITA},       {29, nullptr, Intake::TIAMINA},
    {30, nullptr, Intake::RIBOFLAVIN}, {31, nullptr, Intake::PIRIDOXINA},
    {32, nullptr, Intake::VITB12},     {33, nullptr, Intake::VITC},
    {34, nullptr, Intake::AFOLICO},    {35, nullptr, Intake::APANTOTENI},
    {36, nullptr, Intake::NIACINA},    {37, nullptr, Intake::VITE},
    {38, nullptr, Intake::CALCIO},     {39, nullptr, Intake::HIERRO},
    {41, nullptr, Intake::MAGNESIO},   {42, nullptr, std::nullopt, 2400},
    {43, nullptr, Intake::FOSFORO},    {44, nullptr, Intake::SELENIO},
    {45, nullptr, Intake::ZINC},
};

QString shareText(double total, const ShareBase& base, const IntakeBases& bases) {
    if (base.intake) {
        // Without an intake row every intake-based column shows "N/A" without calling REDONDO.
        if (!bases.intakes) return QStringLiteral("N/A");
        return REDONDO(100 * total, bases.intakes->value(*base.intake), 0);
    }
    if (base.window == nullptr) return REDONDO(100 * total, base.fixed, 0);
    // The pointer to member picks the named field out of bases, so NGET and the equivalents share
    // one path.
    const double value = bases.*base.window;
    // Only columns 2 and 27 point at NGET; the guide's equivalents go through as they are.
    if (base.window != &IntakeBases::NGET) return REDONDO(100 * total, value, 0);
    // Energy and liquids over no requirement are no share: "N/A", as for any
    // zero base. Otherwise they are measured against the requirement, never
    // below 1.
    if (value == 0) return REDONDO(100 * total, 0, 0);
    // An NGET of 0.5 is raised to 1.0, so a tiny requirement cannot inflate the share.
    return REDONDO(100 * total, std::max(value, 1.0), 0);
}

}  // namespace

IntakeBases intakeBases(const PatientFacts& facts, std::optional<IntakeRow> intakes) {
    // Fields follow IntakeBases' order of declaration, since this is aggregate initialisation.
    return {facts.NGET,       facts.NEAZUCAR,    facts.NECARNE, facts.NECEREAL,
            facts.NEFRUTAS,   facts.NEGRASAS,    facts.NELECHE, facts.NELEGUMINOSAS,
            facts.NEVERDURAS, std::move(intakes)};
}

BARRAYSERVER::Row intakeShareRow(const BARRAYSERVER::Row& total, const IntakeBases& bases) {
    BARRAYSERVER::Row row = emptySummaryRow(QStringLiteral("% IDR"));
    // A day whose figures could not be had has no share of anything.
    if (total.value(1).toString().isEmpty()) return row;
    for (const ShareBase& base : kShareBases)
        row[base.column - 1] = shareText(VALORF(total.value(base.column - 1)), base, bases);
    return row;
}

QStringList recallMealTitles() {
    QStringList titles;
    for (int meal = 1; meal <= kRecallMeals; ++meal)
        titles << recallMealName(meal);
    return titles;
}

std::vector<BARRAYSERVER::Row> recallSummaryRows(const MealTotals& meals,
                                                 const IntakeBases& bases) {
    std::vector<BARRAYSERVER::Row> rows =
        mealSummaryRows(recallMealTitles(), meals, recallMealName(0));
    // rows.back() is "Total", the sixth row, so "% IDR" becomes the seventh.
    rows.push_back(intakeShareRow(rows.back(), bases));
    return rows;
}

std::vector<BARRAYSERVER::Row> zeroRecallSummary(const IntakeBases& bases) {
    MealTotals zeros;
    // Five default vectors are five meals with totals, so every row shows figures instead of
    // titles alone.
    zeros.meals.assign(kRecallMeals, NutrientVector{});
    return recallSummaryRows(zeros, bases);
}

}  // namespace vitaplena
