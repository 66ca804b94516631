#pragma once

#include <QString>
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "diet/food_groups.h"

// The ten rows of the diet analysis, as "Equivalentes.Dbf" describes them:
// each analysed food group (a record with CONSUMO above 0), the field of the
// recall totals that holds what the patient ate of it, and the rule that
// gives its recommended equivalents from the food guide.
namespace vitaplena {

inline constexpr size_t kAnalysisRows = 10;

// One analysis row as the report table "ConsultaR1.DBF" stores it. The
// print fills NUMEQUIV and CONSUMO; the other amounts stay 0.
struct AnalysisRow {
    int GRUPO = 0;  // the record number of its group in "Equivalentes.Dbf"
    double ENERGIA = 0;
    double NUMEQUIV = 0;
    double KCAL = 0;
    double PROTEINA = 0;
    double LIPIDOS = 0;
    double HDEC = 0;
    QString IMPRESION;
    QString GUIATXT;
    double CONSUMO = 0;
    bool operator==(const AnalysisRow&) const = default;
};

using AnalysisRows = std::array<AnalysisRow, kAnalysisRows>;

// Where a row's recommended equivalents come from: the sum of the
// equivalents of some rows of the guide (numbered 1-20), the guide's total
// energy, or a fixed number.
struct GuideRowsSum {
    std::vector<int> rows;
    bool operator==(const GuideRowsSum&) const = default;
};
struct GuideTotalEnergy {
    bool operator==(const GuideTotalEnergy&) const = default;
};
using GroupMap = std::variant<GuideRowsSum, GuideTotalEnergy, double>;

// A row's source of consumption and recommendation (AANALISISBASE).
struct AnalysisBaseRow {
    int CONSUMO = 0;  // the field number in "Recordatorio.DBF" of what was eaten
    GroupMap map;
};

// What the reports page prepares once: the blank rows (AANALISISVACIO) and
// their bases (AANALISISBASE), row by row.
struct AnalysisTemplate {
    AnalysisRows AANALISISVACIO{};
    std::array<AnalysisBaseRow, kAnalysisRows> AANALISISBASE{};
};

// The equivalents, guide row by guide row (1-20 at 0-19), and the guide's
// total energy followed by its shares of protein, lipids and carbohydrate.
using GuideEquivalents = std::array<double, kGuideRows>;
using GuideTotals = std::array<double, 4>;

// The analysis rows from "Equivalentes.Dbf" in dir: its records with CONSUMO
// above 0 in record order, each with its group map: rows 1 and 2 guide rows
// 1 and 2, row 3 guide rows 3 + 4, row 4 guide row 5, row 5 rows 6 to 9,
// row 6 rows 10 to 12, rows 7 and 8 guide rows 13 and 14, row 9 the total
// energy, row 10 the fixed 2. Throws FoodGroupsFault, naming the file, when
// it cannot be read or has other than ten such records.
AnalysisTemplate readAnalysisRows(const std::string& dir);

// The recommended equivalents a map gives over a guide.
double recommendedEquivalents(const GroupMap& map, const GuideEquivalents& GUIA,
                              const GuideTotals& GUIA1);

}  // namespace vitaplena
