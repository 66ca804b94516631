/*
 * Checks a patient's basal energy. The per-kilogram factor and the constant are chosen by sex and
 * age band, then weight × factor + constant is rounded half away from zero to whole kilocalories.
 * It also checks the exact text shown when birth date and sex are missing.
 */
#include "assessment/basal_energy.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

struct BandCase {
    uint32_t ageYears;
    bool woman;
    double perKilogram;
    double constant;
};

// Each band is probed at its first and last year (0 and 2, 3 and 9, 10 and 17, 18 and 29, 30 and
// 59, 60 and 99), so a band's last year must still get that band's pair. EXPECT_EQ compares the
// doubles exactly, so the coefficients must equal the literals.
TEST(SchofieldCoefficients, FollowTheSexAndTheAgeBandUpToEachBandsLastYear) {
    const BandCase cases[] = {
        {0, true, 58.317, -31.1},   {2, true, 58.317, -31.1},   {3, true, 20.315, 485.9},
        {9, true, 20.315, 485.9},   {10, true, 13.384, 692.6},  {17, true, 13.384, 692.6},
        {18, true, 14.818, 486.6},  {29, true, 14.818, 486.6},  {30, true, 8.126, 845.6},
        {59, true, 8.126, 845.6},   {60, true, 9.082, 658.5},   {99, true, 9.082, 658.5},
        {0, false, 59.512, -30.4},  {2, false, 59.512, -30.4},  {3, false, 22.706, 504.3},
        {9, false, 22.706, 504.3},  {10, false, 17.686, 658.2}, {17, false, 17.686, 658.2},
        {18, false, 15.057, 692.2}, {29, false, 15.057, 692.2}, {30, false, 11.472, 873.1},
        {59, false, 11.472, 873.1}, {60, false, 11.711, 587.7}, {99, false, 11.711, 587.7},
    };
    for (const BandCase& c : cases) {
        const SchofieldCoefficients got = schofieldCoefficients(c.ageYears, c.woman);
        EXPECT_EQ(got.perKilogram, c.perKilogram) << c.ageYears << (c.woman ? " woman" : " man");
        EXPECT_EQ(got.constant, c.constant) << c.ageYears << (c.woman ? " woman" : " man");
    }
}

struct EnergyCase {
    const char* patient;
    uint32_t ageYears;
    bool woman;
    double weightKg;
    double kcal;
};

TEST(BasalEnergy, IsTheSchofieldLineRoundedHalfAwayToWholeKilocalories) {
    // Worked: a woman of 25 and 60 kg gives 14.818 × 60 + 486.6 = 1375.68, so 1376. A girl of 5
    // and 40 kg gives 20.315 × 40 + 485.9 = 1298.5, whose half goes up to 1299. A weight of 0
    // leaves the constant 845.6, which rounds to 846.
    const EnergyCase cases[] = {
        {"woman of 25 and 60 kg: 1375.68", 25, true, 60, 1376},
        {"man of 45 and 80 kg: 1790.86", 45, false, 80, 1791},
        {"girl of 2 and 12 kg: 668.704", 2, true, 12, 669},
        {"boy of 5 and 20 kg: 958.42", 5, false, 20, 958},
        {"woman of 60 and 50 kg: 1112.6", 60, true, 50, 1113},
        {"girl of 5 and 40 kg: the half of 1298.5 goes up", 5, true, 40, 1299},
        {"man of 45 and 12.5 kg: the half of 1016.5 goes up", 45, false, 12.5, 1017},
        {"a weight of 0 leaves the constant", 40, true, 0, 846},
        {"girl under one and 7 kg: 377.119, the first band", 0, true, 7, 377},
        {"boy under one and 8.4 kg: 469.5008", 0, false, 8.4, 470},
    };
    for (const EnergyCase& c : cases)
        EXPECT_EQ(basalEnergy(c.weightKg, c.ageYears, c.woman), c.kcal) << c.patient;
}

// The whole string is compared, accents included, so any change to the message must be matched
// here.
TEST(BasalEnergy, MissingAgeMessageIsTheBoxText) {
    EXPECT_EQ(
        missingBirthDateMessage(),
        QStringLiteral("Falta la fecha de Nacimiento y Sexo para poder realizar los cálculos"));
}

}  // namespace
}  // namespace vitaplena
