#include "assessment/anthropometry_age_rework.h"

#include <gtest/gtest.h>

#include "tests/assessment/anthropometry_model_test.h"

// An evaluation worked out again after a mended birth date changed the
// patient's age: what a rule gave at the old age follows the new one, what
// the user typed or chose stays. The skinfold table gives a woman's 45 mm
// 28 % below 30 and 30 % from 30 to 39, nothing below 17; her ideal range is
// 21-33 % up to 30 and 22-34 % to 40. Schofield's basal energy for 60 kg: a
// woman from 30 to 60 8.126 × 60 + 845.6, from 18 to 30 14.818 × 60 + 486.6,
// a girl from 10 to 18 13.384 × 60 + 692.6.
namespace vitaplena {
namespace {

class AnthropometryAgeReworkTest : public testing::AnthropometryModelTest {
  protected:
    // A woman of 36, 160 cm, 60 kg, wrist 15 cm, four folds summing 45 mm,
    // with every figure the rules give her: a medium frame and the table's
    // 30 %; her fat and lean mass typed as 30 % of her weight makes them.
    static AnthropometryFields womanOf36() {
        return {.NTIPOCUERPO = 2,
                .NALTURA = 160,
                .NPESO = 60,
                .NMUNECA = 15,
                .NBICIPITAL = 10,
                .NTRICIPITAL = 15,
                .NSUBESCAPULAR = 12,
                .NSUPRAILIACO = 8,
                .NPCTGRASACORP = 30,
                .NMGRASA = 18,
                .NMMAGRA = 42,
                .NIMC = 23.4,
                .NGEB = 1333,
                .NSUMPLIEGUES = 45,
                .NEXCESOGRASA = 0,
                .AIDEAL = {22, 34}};
    }
    // The birth date mended from one of the age before to one of now.
    void mendAge(uint32_t before, uint32_t now) {
        patient(now, true);
        indicators_->reworkForAge(page_, RuleAge{true, before});
    }
};

TEST_F(AnthropometryAgeReworkTest, WhatTheRulesGaveAtTheOldAgeFollowsTheNewOne) {
    page_ = womanOf36();
    mendAge(36, 29);
    EXPECT_EQ(page_.NGEB, 1376);
    EXPECT_EQ(page_.NIMC, 23.4);
    EXPECT_EQ(page_.NTIPOCUERPO, 2);
    EXPECT_EQ(page_.NPCTGRASACORP, 28);
    EXPECT_EQ(page_.tableFat, 28);
    EXPECT_EQ(page_.NMGRASA, 18);
    EXPECT_EQ(page_.NMMAGRA, 42);
    EXPECT_EQ(page_.NEXCESOGRASA, 0);
    EXPECT_EQ(page_.AIDEAL, (IdealFatRange{21, 33}));
    EXPECT_EQ(page_.CPCTIDEALGRASA, QStringLiteral("21-33%"));
    EXPECT_EQ(model_->facts().NGEB, 1376);
    EXPECT_EQ(model_->facts().NIMC, 23.4);
}

// A % typed over the table's (35.5), masses from an analyser, a basal energy
// typed and a frame chosen are nobody's rule: they stay, and the excess of
// the % kept is worked out over the new range: (35.5 − 34) × 0.6 at 36,
// (35.5 − 33) × 0.6 at 29.
TEST_F(AnthropometryAgeReworkTest, AFigureTypedOrChosenStaysAndItsExcessFollowsTheNewRange) {
    page_ = womanOf36();
    page_.NPCTGRASACORP = 35.5;
    page_.NEXCESOGRASA = 0.9;
    page_.NMGRASA = 21.3;
    page_.NMMAGRA = 38.7;
    page_.NGEB = 1500;
    page_.NTIPOCUERPO = 1;
    mendAge(36, 29);
    EXPECT_EQ(page_.NPCTGRASACORP, 35.5);
    EXPECT_EQ(page_.tableFat, 0);
    EXPECT_EQ(page_.NEXCESOGRASA, 1.5);
    EXPECT_EQ(page_.NMGRASA, 21.3);
    EXPECT_EQ(page_.NMMAGRA, 38.7);
    EXPECT_EQ(page_.NGEB, 1500);
    EXPECT_EQ(page_.NTIPOCUERPO, 1);
    EXPECT_EQ(model_->facts().NGEB, 1500);
}

// Made a girl of 16: the table gives nothing under 17, so the % it gave the
// woman goes, as it goes on the page when her folds change; the frame rule
// gives nothing under 18 and, as on the page, the frame she had stays. The
// girl's basal energy comes in; the masses typed stay. Made a woman again,
// the empty fields take what the rules give her.
TEST_F(AnthropometryAgeReworkTest, AGirlsTableFatGoesAndHerTypedMassesStayThroughAndBack) {
    page_ = womanOf36();
    mendAge(36, 16);
    EXPECT_EQ(page_.NTIPOCUERPO, 2);
    EXPECT_EQ(page_.NPCTGRASACORP, 0);
    EXPECT_EQ(page_.tableFat, 0);
    EXPECT_EQ(page_.NMGRASA, 18);
    EXPECT_EQ(page_.NMMAGRA, 42);
    EXPECT_EQ(page_.NEXCESOGRASA, 0);
    EXPECT_EQ(page_.NGEB, 1496);

    mendAge(16, 36);
    AnthropometryFields expected = womanOf36();
    expected.tableFat = 30;
    expected.CPCTIDEALGRASA = QStringLiteral("22-34%");
    EXPECT_EQ(page_, expected);
}

// Before a birth date no rule gave anything: the evaluation's empty figures
// take what the first birth date's age gives. Without a birth date now,
// nothing moves.
TEST_F(AnthropometryAgeReworkTest, AFirstBirthDateFillsTheEmptyFiguresAndNoneLeavesThemAlone) {
    page_ = womanOf36();
    page_.NGEB = 0;
    page_.NIMC = 0;
    page_.NTIPOCUERPO = 0;
    page_.NPCTGRASACORP = 0;
    patient(36, true);
    indicators_->reworkForAge(page_, RuleAge{});
    EXPECT_EQ(page_.NGEB, 1333);
    EXPECT_EQ(page_.NIMC, 23.4);
    EXPECT_EQ(page_.NTIPOCUERPO, 2);
    EXPECT_EQ(page_.NPCTGRASACORP, 30);

    const AnthropometryFields before = page_;
    patient(29, true, false);
    indicators_->reworkForAge(page_, RuleAge{true, 36});
    EXPECT_EQ(page_, before);
}

}  // namespace
}  // namespace vitaplena
