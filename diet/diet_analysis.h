#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "diet/analysis_rows.h"
#include "diet/stored_guide.h"
#include "store/app_context.h"
#include "xbase/date.h"

namespace xbase {
class Table;
}

// The diet analysis of one patient and date: the day totals of that date's
// recalls weighted by the practice's option into one consumption, set
// against the food guide stored for the date.
namespace vitaplena {

// The ten totals of a recall's day the analysis reads, in this order.
enum RecallTotal : size_t {
    kEnergy,        // kcal, Campo05
    kProtein,       // g, Campo07
    kLipids,        // g, Campo08
    kSaturated,     // g, Campo09
    kMonounsat,     // g, Campo10
    kPolyunsat,     // g, Campo11
    kCholesterol,   // mg, Campo12
    kCarbohydrate,  // g, Campo13
    kFibre,         // g, Campo15
    kSodium,        // mg, Campo34
    kRecallTotals
};

// The shares of energy, % rounded to 1 decimal over E = Max(energy, 1):
// protein and carbohydrate at 4 kcal/g, the lipids at 9.
struct EnergyShares {
    double PctProt = 0;
    double PctLipidos = 0;
    double PctSaturados = 0;
    double PctMono = 0;
    double PctPoli = 0;
    double PctHdeC = 0;
};

struct DietAnalysis {
    AnalysisRows AANALISIS{};                    // each row's recommended and eaten equivalents
    std::array<double, kRecallTotals> totals{};  // weighted
    EnergyShares shares;
    StoredGuide guide;
};

// The analysis of patient on date over "Recordatorio.DBF": the day-total
// rows of days 1, 2 and the weekend (keys ending "10", "20", "30"), a
// missing day-1 row read as zeros, weighted by NPONDERACN
// (weightedRecallValue); each row's consumption from the field its CONSUMO
// names and its recommendation by its group map over guide.
DietAnalysis analyseDiet(xbase::Table& recordatorio, uint32_t patient, xbase::Date date,
                         int NPONDERACN, const AnalysisTemplate& rows, const StoredGuide& guide);

// What the habits and symptoms pages say, as the analysis prints it.
struct HabitTexts {
    QString Disfruta;
    QString Apetito;
    QString Cuando;
    QString Sintomas;
};

// The 24 report variables of the diet analysis in the order they are set:
// the six header variables, "NumPaciente", "cFecha" (yyyymmdd), "Edad", the
// four habit texts, "EnergiaC", "EnergiaG" (the stored guide's total energy,
// 0 without one), the shares, cholesterol, sodium and fibre.
std::vector<std::pair<QString, QVariant>> dietAnalysisVariables(const SettingsGlobals& settings,
                                                                uint32_t patient, xbase::Date date,
                                                                uint32_t NEDAD,
                                                                const HabitTexts& habits,
                                                                const DietAnalysis& analysis);

}  // namespace vitaplena
