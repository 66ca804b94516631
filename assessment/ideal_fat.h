#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The ideal range of body fat read by sex and age band from the shipped
// table "GrasaIdeal.DBF", its text on the page, and the fat above it.
namespace vitaplena {

// One row of "GrasaIdeal.DBF", its fields in table order.
struct IdealFatRow {
    QString SEXO;     // "M" woman, "H" man
    double EDAD;      // the band's upper age: 30, 40, 50, 60 or 100
    double INFERIOR;  // lower ideal % of body fat
    double SUPERIOR;  // upper ideal % of body fat
};

// An ideal range of body fat in %; {0, 0} when none is known.
struct IdealFatRange {
    double lower = 0;
    double upper = 0;
    bool operator==(const IdealFatRange&) const = default;
};

// The band of the age as it ends the key: " 30" for 30 years or less, then
// " 40", " 50", " 60", and "100" past 60.
QString idealFatBand(uint32_t ageYears);

// The key the range is sought by: the sex letter followed by the band.
QString idealFatKey(uint32_t ageYears, bool woman);

// `given` itself when its lower value is above 0; otherwise {INFERIOR,
// SUPERIOR} of the first row whose key (SEXO + STR(EDAD, 3)) equals the
// patient's, or {0, 0} when no row has it.
IdealFatRange PCTIDEAL(const std::vector<IdealFatRow>& rows, IdealFatRange given, uint32_t ageYears,
                       bool woman);

// The range as the page shows it: each bound as a whole number right-aligned
// in 2 characters, joined by "-" and followed by "%": "21-33%", " 0- 0%".
QString idealFatText(IdealFatRange range);

// The fat above the range's upper bound in kg: max(% fat − upper, 0) ×
// weight / 100, rounded to 2 decimals, a half away from zero as the decimal
// values give it. With no range known ({0, 0}) nothing counts as excess: 0.
double excessFat(double bodyFatPercent, IdealFatRange range, double weightKg);

}  // namespace vitaplena
