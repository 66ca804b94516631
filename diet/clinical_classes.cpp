#include "diet/clinical_classes.h"

#include "record/last_period.h"
#include "xbase/expr/number_format.h"

namespace vitaplena {

namespace {

// Kilograms a pregnancy adds to the healthy weight per week.
constexpr double kGainPerWeek = 0.256;

bool unknown(double measure) {
    return measure <= 0;
}

}  // namespace

QString bmiClass(double NIMC) {
    if (unknown(NIMC)) return {};
    if (NIMC < 17) return QStringLiteral("Desnutrición");
    if (NIMC <= 19.9) return QStringLiteral("Bajo Peso");
    if (NIMC <= 24.9) return QStringLiteral("Normal");
    if (NIMC <= 27) return QStringLiteral("Sobrepeso");
    if (NIMC <= 29.9) return QStringLiteral("Obesidad I");
    if (NIMC <= 39.9) return QStringLiteral("Obesidad II");
    return QStringLiteral("Obesidad III");
}

QString waistHipClass(double NICC, bool LESMUJER) {
    if (unknown(NICC)) return {};
    if (NICC > (LESMUJER ? 0.83 : 0.94)) return QStringLiteral("RIESGO");
    if (!LESMUJER && NICC < 0.5) return QStringLiteral("Desnutrición");
    return QStringLiteral("Normal");
}

QString waistClass(double NCINTURA, bool LESMUJER) {
    if (unknown(NCINTURA)) return {};
    if (NCINTURA > (LESMUJER ? 88 : 102)) return QStringLiteral("Riesgo Alto");
    if (NCINTURA > (LESMUJER ? 80 : 94)) return QStringLiteral("Riesgo Bajo");
    return QStringLiteral("Normal");
}

QString bodyFatClass(double NPCTGRASACORP, IdealFatRange ideal) {
    if (unknown(NPCTGRASACORP) || ideal == IdealFatRange{}) return {};
    if (NPCTGRASACORP < ideal.lower) return QStringLiteral("Bajo");
    if (NPCTGRASACORP > ideal.upper) return QStringLiteral("Alto");
    return QStringLiteral("Normal");
}

HealthyWeight healthyWeight(double heightCm, bool LEMBARAZO, xbase::Date DFUM,
                            xbase::Date reportDate) {
    const double metres = heightCm / 100;
    HealthyWeight weight{xbase::expr::roundHalfAway(20 * metres * metres, 3),
                         xbase::expr::roundHalfAway(24.9 * metres * metres, 3), 0};
    if (!LEMBARAZO || DFUM.empty() || reportDate.empty()) return weight;
    const int weeks = pregnancyWeeks(DFUM, reportDate);
    if (weeks < kFirstPregnancyWeek || weeks > kLastPregnancyWeek) return weight;
    const double gain = xbase::expr::roundHalfAway(weeks * kGainPerWeek, 1);
    weight.PESO1 += gain;
    weight.PESO2 += gain;
    weight.SEMEMBARZO = weeks;
    return weight;
}

}  // namespace vitaplena
