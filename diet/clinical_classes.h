#pragma once

#include <QString>

#include "assessment/ideal_fat.h"
#include "xbase/date.h"

// The adult diagnosis's four clinical classes and healthy-weight range, as
// the diagnosis report prints them. A measure of 0 (or below) is one the
// pages never took: it gets no class, an empty text, rather than a class
// that would read as a finding.
namespace vitaplena {

// The body-mass index class, the first that holds: below 17 "Desnutrición",
// up to 19.9 "Bajo Peso", up to 24.9 "Normal", up to 27 "Sobrepeso", up to
// 29.9 "Obesidad I", up to 39.9 "Obesidad II", else "Obesidad III".
QString bmiClass(double NIMC);

// The waist-to-hip class: a woman above 0.83, a man above 0.94 "RIESGO"; a
// man below 0.5 "Desnutrición"; else "Normal".
QString waistHipClass(double NICC, bool LESMUJER);

// The waist class in cm: a woman above 88, a man above 102 "Riesgo Alto";
// a woman above 80, a man above 94 "Riesgo Bajo"; else "Normal".
QString waistClass(double NCINTURA, bool LESMUJER);

// The body-fat class in % against the ideal range: below it "Bajo", above
// it "Alto", else "Normal". The unknown range {0, 0} gives no class either.
QString bodyFatClass(double NPCTGRASACORP, IdealFatRange ideal);

// The healthy-weight range in kg and the weeks of pregnancy stored beside it.
struct HealthyWeight {
    double PESO1 = 0;
    double PESO2 = 0;
    int SEMEMBARZO = 0;
    bool operator==(const HealthyWeight&) const = default;
};

// The first week and the last week of a pregnancy the report believes.
inline constexpr int kFirstPregnancyWeek = 0;
inline constexpr int kLastPregnancyWeek = 42;

// The weights of a body-mass index of 20 and of 24.9 for the height in cm,
// each rounded to 3 decimals. A pregnant woman with a last period adds
// Round(weeks x 0.256, 1) kg to both, weeks = pregnancyWeeks(DFUM,
// reportDate); weeks outside 0 to 42 come from a mistyped date, so they add
// nothing and are stored as 0.
HealthyWeight healthyWeight(double heightCm, bool LEMBARAZO, xbase::Date DFUM,
                            xbase::Date reportDate);

}  // namespace vitaplena
