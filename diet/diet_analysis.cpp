/*
 * Builds the diet analysis of one patient and date. readDay fetches each recall day's total row
 * and pulls ten totals plus each analysis row's eaten equivalents from numbered "CampoNN" fields.
 * analyseDiet weights the three days into one consumption and sets each row against the stored
 * guide's recommendation. It also derives the energy shares. dietAnalysisVariables then appends
 * the analysis's own report variables after the report header's variables.
 */
#include "diet/diet_analysis.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "diet/recall_rows.h"
#include "diet/recall_weighting.h"
#include "shell/report_header_variables.h"
#include "xbase/expr/number_format.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

// Field numbers in RecallTotal order, so that kEnergy reads Campo05 and kSodium reads Campo34.
constexpr std::array<int, kRecallTotals> kTotalFields{5, 7, 8, 9, 10, 11, 12, 13, 15, 34};

// Pads numbers below 10 to two digits: 5 gives "Campo05", 34 gives "Campo34".
std::string fieldName(int number) {
    std::string name = "Campo";
    if (number < 10) name += '0';
    return name + std::to_string(number);
}

// The values of one day's total row: the ten totals, then each analysis
// row's eaten equivalents.
struct DayValues {
    std::array<double, kRecallTotals> totals{};
    std::array<double, kAnalysisRows> eaten{};
};

std::optional<DayValues> readDay(xbase::Table& recordatorio, uint32_t patient, xbase::Date date,
                                 int day, const AnalysisTemplate& rows) {
    const std::string key = recallKey(static_cast<int>(patient), date, day, 0);
    if (!recordatorio.seek(xbase::Value::character(key))) return std::nullopt;
    DayValues values;
    for (size_t n = 0; n < kRecallTotals; ++n)
        values.totals[n] = recordatorio.getNumber(fieldName(kTotalFields[n]));
    for (size_t n = 0; n < kAnalysisRows; ++n)
        values.eaten[n] = recordatorio.getNumber(fieldName(rows.AANALISISBASE[n].CONSUMO));
    return values;
}

// E is at least 1, so a zero-energy day gives 0 instead of a division by zero. With protein at 50
// g and 2000 kcal, 400 × 50 / 2000 gives 10.0 %. 400 and 900 are 4 and 9 kcal/g times 100.
double share(double factor, double grams, double energy) {
    return xbase::expr::roundHalfAway(factor * grams / std::max(energy, 1.0), 1);
}

}  // namespace

DietAnalysis analyseDiet(xbase::Table& recordatorio, uint32_t patient, xbase::Date date,
                         int NPONDERACN, const AnalysisTemplate& rows, const StoredGuide& guide) {
    // The recallKey seeks in readDay depend on this order being set first.
    recordatorio.setOrder(size_t{1});
    // A missing day 1 counts as zeros. Its presence is not passed on, whereas days 2 and 3 report
    // theirs through RecallsPresent, so the weighting can leave them out.
    const DayValues day1 = readDay(recordatorio, patient, date, 1, rows).value_or(DayValues{});
    const std::optional<DayValues> day2 = readDay(recordatorio, patient, date, 2, rows);
    const std::optional<DayValues> weekend = readDay(recordatorio, patient, date, 3, rows);
    const RecallsPresent present{day2.has_value(), weekend.has_value()};
    // Absent days still supply zero values, so the weighting lambda always gets three arguments.
    const DayValues none;
    const DayValues& d2 = day2 ? *day2 : none;
    const DayValues& d3 = weekend ? *weekend : none;
    auto weighted = [&](double a, double b, double c) {
        return weightedRecallValue(NPONDERACN, present, a, b, c);
    };

    DietAnalysis analysis;
    analysis.guide = guide;
    for (size_t n = 0; n < kRecallTotals; ++n)
        analysis.totals[n] = weighted(day1.totals[n], d2.totals[n], d3.totals[n]);
    for (size_t n = 0; n < kAnalysisRows; ++n) {
        // The row starts as a copy of the empty template. Only NUMEQUIV and CONSUMO are then
        // filled in.
        AnalysisRow& row = analysis.AANALISIS[n] = rows.AANALISISVACIO[n];
        row.NUMEQUIV = recommendedEquivalents(rows.AANALISISBASE[n].map, guide.GUIA, guide.GUIA1);
        row.CONSUMO = weighted(day1.eaten[n], d2.eaten[n], d3.eaten[n]);
    }
    const auto& t = analysis.totals;
    const double energy = t[kEnergy];
    analysis.shares = {share(400, t[kProtein], energy),   share(900, t[kLipids], energy),
                       share(900, t[kSaturated], energy), share(900, t[kMonounsat], energy),
                       share(900, t[kPolyunsat], energy), share(400, t[kCarbohydrate], energy)};
    return analysis;
}

std::vector<std::pair<QString, QVariant>> dietAnalysisVariables(const SettingsGlobals& settings,
                                                                uint32_t patient, xbase::Date date,
                                                                uint32_t NEDAD,
                                                                const HabitTexts& habits,
                                                                const DietAnalysis& analysis) {
    // Header variables come first and the analysis's own follow in this fixed order, which the
    // report reads in sequence.
    std::vector<std::pair<QString, QVariant>> variables = reportHeaderVariables(settings);
    const auto& t = analysis.totals;
    const EnergyShares& s = analysis.shares;
    const std::vector<std::pair<QString, QVariant>> own{
        {QStringLiteral("NumPaciente"), static_cast<double>(patient)},
        {QStringLiteral("cFecha"), QString::fromStdString(date.dtos())},
        {QStringLiteral("Edad"), static_cast<double>(NEDAD)},
        {QStringLiteral("Disfruta"), habits.Disfruta},
        {QStringLiteral("Apetito"), habits.Apetito},
        {QStringLiteral("Cuando"), habits.Cuando},
        {QStringLiteral("Sintomas"), habits.Sintomas},
        {QStringLiteral("EnergiaC"), t[kEnergy]},
        {QStringLiteral("EnergiaG"), analysis.guide.GUIA1[0]},
        {QStringLiteral("PctProt"), s.PctProt},
        {QStringLiteral("PctLipidos"), s.PctLipidos},
        {QStringLiteral("Colesterol"), t[kCholesterol]},
        {QStringLiteral("PctHdeC"), s.PctHdeC},
        {QStringLiteral("PctSaturados"), s.PctSaturados},
        {QStringLiteral("Sodio"), t[kSodium]},
        {QStringLiteral("Fibra"), t[kFibre]},
        {QStringLiteral("PctMono"), s.PctMono},
        {QStringLiteral("PctPoli"), s.PctPoli},
    };
    variables.insert(variables.end(), own.begin(), own.end());
    return variables;
}

}  // namespace vitaplena
