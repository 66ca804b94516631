#include "assessment/body_indicators_review.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

const std::vector<SkinfoldFatRow> kSkinfoldFat = {
    {"H", 115, 26.1, 28.4, 32.9, 36.0},
    {"M", 45, 22.1, 24.7, 27.2, 29.6},
};

const std::vector<IdealFatRow> kIdealFat = {
    {"H", 50, 16, 22},
    {"M", 30, 21, 33},
};

// A woman of 30 measured but not yet computed.
AnthropometricValues measuredWoman() {
    AnthropometricValues page;
    page.NPESO = 60;
    page.NALTURA = 165;
    page.NCINTURA = 70;
    page.NCADERA = 95;
    page.NBRAZO = 28;
    page.NBICIPITAL = 10;
    page.NTRICIPITAL = 15;
    page.NSUBESCAPULAR = 12;
    page.NSUPRAILIACO = 8;
    return page;
}

const BodyReviewFacts kWomanOf30{30, true, false, 62, true};

TEST(REVISACALCS, FillsEveryIndicatorThatIsStillZero) {
    AnthropometricValues page = measuredWoman();
    EXPECT_FALSE(REVISACALCS(page, kWomanOf30, kSkinfoldFat, kIdealFat));
    EXPECT_EQ(page.NGEB, 1333);
    EXPECT_EQ(page.NIMC, 22.0);
    EXPECT_EQ(page.NPCTPESOHAB, 96.8);
    EXPECT_EQ(page.NICC, 0.74);
    EXPECT_EQ(page.NAMB, 43.156);
    EXPECT_EQ(page.NSUMPLIEGUES, 45);
    EXPECT_EQ(page.NPCTGRASACORP, 24.7);  // age 30: the second column
    EXPECT_EQ(page.AIDEAL, (IdealFatRange{21, 33}));
    EXPECT_EQ(page.CPCTIDEALGRASA, QStringLiteral("21-33%"));
    EXPECT_EQ(page.NEXCESOGRASA, 0);
    EXPECT_EQ(page.NMGRASA, 14.8);
    EXPECT_DOUBLE_EQ(page.NMMAGRA, 45.2);
}

TEST(REVISACALCS, LeavesIndicatorsAlreadyThereAlone) {
    AnthropometricValues page = measuredWoman();
    page.NIMC = 30;
    page.NGEB = 2000;
    page.NPCTPESOHAB = 110;
    page.NICC = 0.9;
    page.NAMB = 40;
    page.NSUMPLIEGUES = 115;  // no row for a woman: the % stays 0
    page.NMGRASA = 20;
    page.NMMAGRA = 40;
    EXPECT_FALSE(REVISACALCS(page, kWomanOf30, kSkinfoldFat, kIdealFat));
    EXPECT_EQ(page.NIMC, 30);
    EXPECT_EQ(page.NGEB, 2000);
    EXPECT_EQ(page.NPCTPESOHAB, 110);
    EXPECT_EQ(page.NICC, 0.9);
    EXPECT_EQ(page.NAMB, 40);
    EXPECT_EQ(page.NSUMPLIEGUES, 115);
    EXPECT_EQ(page.NPCTGRASACORP, 0);
    EXPECT_EQ(page.NEXCESOGRASA, 0);
    EXPECT_EQ(page.NMGRASA, 20);
    EXPECT_EQ(page.NMMAGRA, 40);
}

TEST(REVISACALCS, RecomputesEnergyAndIndexWhenEitherIsZero) {
    AnthropometricValues page = measuredWoman();
    page.NIMC = 30;
    REVISACALCS(page, kWomanOf30, kSkinfoldFat, kIdealFat);
    EXPECT_EQ(page.NIMC, 22.0);
    EXPECT_EQ(page.NGEB, 1333);
}

TEST(REVISACALCS, WithoutABirthDateAsksForItAndStillFillsTheRest) {
    AnthropometricValues page = measuredWoman();
    const BodyReviewFacts noBirthDate{0, true, false, 62, false};
    EXPECT_TRUE(REVISACALCS(page, noBirthDate, kSkinfoldFat, kIdealFat));
    EXPECT_EQ(page.NGEB, 0);
    EXPECT_EQ(page.NIMC, 0);
    EXPECT_EQ(page.NICC, 0.74);
    EXPECT_EQ(page.NPCTGRASACORP, 0);  // no age: none the table was made for
}

// An age of 0 once stood for a missing birth date, so a baby under one never
// got a basal energy and its evaluation could not be saved: the question now
// is the birth date itself.
TEST(REVISACALCS, ABabyUnderOneWithABirthDateGetsItsBasalEnergyNotTheBirthDateBox) {
    AnthropometricValues page;
    page.NPESO = 7;
    page.NALTURA = 65;
    const BodyReviewFacts babyGirl{0, true, false, 0, true};
    EXPECT_FALSE(REVISACALCS(page, babyGirl, kSkinfoldFat, kIdealFat));
    EXPECT_EQ(page.NGEB, 377);  // 58.317 × 7 − 31.1 = 377.119
    EXPECT_EQ(page.NIMC, 0);    // no body-mass index below 2 years
}

TEST(REVISACALCS, WithoutAHeightNeitherComputesEnergyNorAsksForTheBirthDate) {
    AnthropometricValues page = measuredWoman();
    page.NALTURA = 0;
    const BodyReviewFacts noBirthDate{0, true, false, 62, false};
    EXPECT_FALSE(REVISACALCS(page, noBirthDate, kSkinfoldFat, kIdealFat));
    EXPECT_EQ(page.NGEB, 0);
}

TEST(REVISACALCS, InPregnancyLeavesIndexAndWaistHipRatioAtZero) {
    AnthropometricValues page = measuredWoman();
    const BodyReviewFacts pregnant{30, true, true, 62, true};
    REVISACALCS(page, pregnant, kSkinfoldFat, kIdealFat);
    EXPECT_EQ(page.NGEB, 1333);
    EXPECT_EQ(page.NIMC, 0);
    EXPECT_EQ(page.NICC, 0);
}

// A percentage shown from an earlier habitual weight, or another patient's,
// goes with it.
TEST(REVISACALCS, WithoutAHabitualWeightSetsItsPercentageToZero) {
    for (const double habitual : {0.0, 0.5}) {
        AnthropometricValues page = measuredWoman();
        page.NPCTPESOHAB = 107.9;
        const BodyReviewFacts noHabitual{30, true, false, habitual, true};
        REVISACALCS(page, noHabitual, kSkinfoldFat, kIdealFat);
        EXPECT_EQ(page.NPCTPESOHAB, 0) << habitual << " kg";
    }
}

struct ReviewFatCase {
    const char* patient;
    uint32_t ageYears;
    double subscapularMm;  // the other three folds 10, 15 and 8 mm
    double storedSumMm;    // 0: the review adds the folds
    double percent;
};

// The % of body fat still at zero comes from the four-fold table only with
// each fold measured and an age the table was made for; otherwise it stays.
TEST(REVISACALCS, TakesTheSkinfoldTableOnlyAsItsRuleAllows) {
    const ReviewFatCase cases[] = {
        {"woman of 30, four folds", 30, 12, 0, 24.7},
        {"woman of 17, four folds", 17, 12, 0, 22.1},
        {"girl of 16, four folds", 16, 12, 0, 0},
        {"girl of 10 with a sum but a fold missing", 10, 0, 45, 0},
        {"woman of 30 with a fold missing", 30, 0, 45, 0},
        {"woman of 30, a sum without a row", 30, 12, 60, 0},
    };
    for (const ReviewFatCase& c : cases) {
        AnthropometricValues page = measuredWoman();
        page.NSUBESCAPULAR = c.subscapularMm;
        page.NSUMPLIEGUES = c.storedSumMm;
        const BodyReviewFacts woman{c.ageYears, true, false, 62, true};
        REVISACALCS(page, woman, kSkinfoldFat, kIdealFat);
        EXPECT_EQ(page.NPCTGRASACORP, c.percent) << c.patient;
    }
}

TEST(REVISACALCS, CountsTheFatAboveTheIdealRangeAsExcess) {
    AnthropometricValues page;
    page.NPESO = 80;
    page.NBICIPITAL = 30;
    page.NTRICIPITAL = 30;
    page.NSUBESCAPULAR = 30;
    page.NSUPRAILIACO = 25;
    const BodyReviewFacts manOf45{45, false, false, 0, true};
    REVISACALCS(page, manOf45, kSkinfoldFat, kIdealFat);
    EXPECT_EQ(page.NPCTGRASACORP, 32.9);
    EXPECT_EQ(page.AIDEAL, (IdealFatRange{16, 22}));
    EXPECT_EQ(page.CPCTIDEALGRASA, QStringLiteral("16-22%"));
    EXPECT_DOUBLE_EQ(page.NEXCESOGRASA, 8.72);
    EXPECT_EQ(page.NMGRASA, 26.3);
    EXPECT_DOUBLE_EQ(page.NMMAGRA, 53.7);
}

// Without an ideal range the fat cannot be judged: counting all of it as
// excess, as once done, told a patient of no known range that every kilo of
// her fat was too much.
TEST(REVISACALCS, WithNoIdealRangeKnownCountsNoFatAsExcess) {
    AnthropometricValues page = measuredWoman();
    const BodyReviewFacts womanOf45{45, true, false, 0, true};  // no band 50 for women
    REVISACALCS(page, womanOf45, kSkinfoldFat, kIdealFat);
    EXPECT_EQ(page.NPCTGRASACORP, 27.2);
    EXPECT_EQ(page.AIDEAL, IdealFatRange{});
    EXPECT_EQ(page.NEXCESOGRASA, 0);
    EXPECT_EQ(page.NMGRASA, 16.3);
}

// 5 % of 33 kg is 1.65, which a double holds a hair under: it still rounds up.
TEST(REVISACALCS, RoundsTheFatMassHalfUpAsItsDecimalsGiveIt) {
    AnthropometricValues page;
    page.NPESO = 33;
    page.NPCTGRASACORP = 5;
    REVISACALCS(page, kWomanOf30, kSkinfoldFat, kIdealFat);
    EXPECT_EQ(page.NMGRASA, 1.7);
    EXPECT_DOUBLE_EQ(page.NMMAGRA, 31.3);
}

TEST(REVISACALCS, KeepsAKnownRangeAndItsTextButLooksUpOneWithAZeroBound) {
    AnthropometricValues page;
    page.AIDEAL = {18, 25};
    page.CPCTIDEALGRASA = QStringLiteral("18-25%");
    REVISACALCS(page, kWomanOf30, kSkinfoldFat, kIdealFat);
    EXPECT_EQ(page.AIDEAL, (IdealFatRange{18, 25}));

    page.CPCTIDEALGRASA = QStringLiteral("   ");
    REVISACALCS(page, kWomanOf30, kSkinfoldFat, kIdealFat);
    EXPECT_EQ(page.AIDEAL, (IdealFatRange{21, 33}));

    page.AIDEAL = {18, 0};
    page.CPCTIDEALGRASA = QStringLiteral("18- 0%");
    const BodyReviewFacts noRange{45, true, false, 0, true};
    REVISACALCS(page, noRange, kSkinfoldFat, kIdealFat);
    EXPECT_EQ(page.AIDEAL, IdealFatRange{});
    EXPECT_EQ(page.CPCTIDEALGRASA, QStringLiteral(" 0- 0%"));
}

}  // namespace
}  // namespace vitaplena
