#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The percentage of body fat read from the skinfold sum in the shipped
// table "GrasaPliegue.DBF" (one row per sex and sum, sums in steps of 5 mm,
// one column per age band).
namespace vitaplena {

// One row of "GrasaPliegue.DBF", its fields in table order.
struct SkinfoldFatRow {
    QString SEXO;    // 1: "M" woman, "H" man
    double SUMA;     // 2: skinfold sum, mm
    double MENOS30;  // 3: % body fat below 30 years
    double DE30A39;  // 4: % body fat from 30 to 39 years
    double DE40A49;  // 5: % body fat from 40 to 49 years
    double MAS50;    // 6: % body fat at 50 years and over
};

// The key the sum is sought by: the sex letter and the sum rounded to the
// nearest multiple of 5 (a half going up), right-aligned in 3 characters.
// A woman's 42 mm gives "M 40", a man's 115 mm "H115".
QString skinfoldFatKey(double skinfoldSumMm, bool woman);

// The field position (3 to 6) whose percentage applies at `ageYears`:
// below 30, below 40, below 50, otherwise the last.
int skinfoldFatFieldPosition(uint32_t ageYears);

// The percentage of body fat for the sum, the age and the sex: the chosen
// field of the first row whose key (SEXO + STR(SUMA, 3)) equals the sought
// one; 0 when no row has that key. No interpolation.
double PCTGRASA(const std::vector<SkinfoldFatRow>& rows, double skinfoldSumMm, uint32_t ageYears,
                bool woman);

// The four skinfolds the page measures, mm.
struct FourSkinfolds {
    double biceps = 0;
    double triceps = 0;
    double subscapular = 0;
    double suprailiac = 0;
};

// The youngest age the table's equations were made for.
inline constexpr uint32_t kSkinfoldTableLeastAge = 17;

// The % of body fat the page takes from the table for its skinfold sum:
// only with each of the four folds measured (above 0) and a patient of
// kSkinfoldTableLeastAge or older, and only when the table has a row for
// the sum. Otherwise nullopt: the page keeps the % it holds, typed or read
// from an analyser, rather than a figure the table was never meant to give.
std::optional<double> skinfoldTableFat(const std::vector<SkinfoldFatRow>& rows,
                                       const FourSkinfolds& folds, double skinfoldSumMm,
                                       uint32_t ageYears, bool woman);

}  // namespace vitaplena
