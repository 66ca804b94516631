/*
 * Reads % body fat from the rows of the skinfold table. The sum is rounded to the nearest multiple
 * of 5 and joined to the sex letter to form a key. rowFat scans the rows in order and, at the
 * first row whose SEXO plus formatted SUMA matches, returns the field its age band selects.
 * PCTGRASA turns no match into 0, while skinfoldTableFat first refuses any unmeasured fold or an
 * age below kSkinfoldTableLeastAge.
 */
#include "assessment/skinfold_fat.h"

#include "assessment/body_fat_key.h"
#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

// Any position other than 3 to 5, 6 included, reads MAS50.
double fieldAt(const SkinfoldFatRow& row, int position) {
    switch (position) {
        case 3:
            return row.MENOS30;
        case 4:
            return row.DE30A39;
        case 5:
            return row.DE40A49;
        default:
            return row.MAS50;
    }
}

std::optional<double> rowFat(const std::vector<SkinfoldFatRow>& rows, double skinfoldSumMm,
                             uint32_t ageYears, bool woman) {
    const QString key = skinfoldFatKey(skinfoldSumMm, woman);
    for (const SkinfoldFatRow& row : rows)
        if (row.SEXO + bodyFatKeyNumber(row.SUMA) == key)
            return fieldAt(row, skinfoldFatFieldPosition(ageYears));
    return std::nullopt;
}

}  // namespace

QString skinfoldFatKey(double skinfoldSumMm, bool woman) {
    // The rounding is on a fifth of the sum, half away from zero: 42 gives 8.4, so 40, and 42.5
    // gives 8.5, so 45.
    const double nearestFive = xbase::expr::roundHalfAway(skinfoldSumMm * 0.2, 0) * 5;
    return bodyFatSexLetter(woman) + bodyFatKeyNumber(nearestFive);
}

int skinfoldFatFieldPosition(uint32_t ageYears) {
    if (ageYears < 30) return 3;
    if (ageYears < 40) return 4;
    if (ageYears < 50) return 5;
    return 6;
}

double PCTGRASA(const std::vector<SkinfoldFatRow>& rows, double skinfoldSumMm, uint32_t ageYears,
                bool woman) {
    return rowFat(rows, skinfoldSumMm, ageYears, woman).value_or(0);
}

std::optional<double> skinfoldTableFat(const std::vector<SkinfoldFatRow>& rows,
                                       const FourSkinfolds& folds, double skinfoldSumMm,
                                       uint32_t ageYears, bool woman) {
    const bool allMeasured =
        folds.biceps > 0 && folds.triceps > 0 && folds.subscapular > 0 && folds.suprailiac > 0;
    if (!allMeasured || ageYears < kSkinfoldTableLeastAge) return std::nullopt;
    return rowFat(rows, skinfoldSumMm, ageYears, woman);
}

}  // namespace vitaplena
