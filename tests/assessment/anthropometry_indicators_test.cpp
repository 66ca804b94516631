/*
 * Drives AnthropometryIndicators over the AnthropometryModelTest fixture, whose default patient is
 * a woman of 25 with a birth date. Each test fills page_ and sets the patient, then calls
 * EDITFOCUSCHANGE with the name of the field just left, or REVISACALCS, GETIDEAL or
 * CALCPCTPESOHAB. It then checks page_ and, where the window needs them, the model's facts.
 * EDITFOCUSCHANGE and REVISACALCS are expected to return false when figures could be worked out,
 * and true in the tests where the patient has no birth date.
 */
#include "assessment/anthropometry_indicators.h"

#include <gtest/gtest.h>

#include "tests/assessment/anthropometry_model_test.h"

// The anthropometric page's indicators as the focus moves, over a record
// model whose body-fat tables are real files.
namespace vitaplena {
namespace {

using AnthropometryIndicatorsTest = testing::AnthropometryModelTest;

TEST_F(AnthropometryIndicatorsTest, WeightOrHeightGiveEnergyAndIndexToPageAndWindow) {
    // page_ and facts are reset on each pass, so the second field's results cannot be left over
    // from the first.
    for (const char* field : {"NPESO", "NALTURA"}) {
        page_ = {};
        page_.NPESO = 60;
        page_.NALTURA = 165;
        model_->facts() = PatientFacts{.NEDAD = 25, .LESMUJER = true};
        EXPECT_FALSE(indicators_->EDITFOCUSCHANGE(QString::fromLatin1(field), page_));
        EXPECT_EQ(page_.NGEB, 1376) << field;  // 14.818 × 60 + 486.6
        // 60 / 1.65² ≈ 22.04, shown as 22.0.
        EXPECT_EQ(page_.NIMC, 22.0) << field;
        EXPECT_EQ(model_->facts().NGEB, 1376) << field;
        EXPECT_EQ(model_->facts().NIMC, 22.0) << field;
        // The weight is copied into the facts too, not only the derived figures.
        EXPECT_EQ(model_->facts().NPESO, 60) << field;
    }
}

// Leaving the height with no weight gives no basal energy.
TEST_F(AnthropometryIndicatorsTest, NoWeightNoEnergy) {
    page_.NALTURA = 165;
    EXPECT_FALSE(indicators_->EDITFOCUSCHANGE(QStringLiteral("NALTURA"), page_));
    EXPECT_EQ(page_.NGEB, 0);
}

// The triceps fold feeds two results at once: the arm muscle area from the 30 cm arm, and the fold
// sum 10 + 15 + 12 + 8 = 45. The fixture's woman of 25 turns that sum into the table's 28 %, which
// lies inside 21-33 %, so the excess is 0.
TEST_F(AnthropometryIndicatorsTest, TricepsFeedsArmMuscleAreaAndTheSkinfoldChain) {
    page_ = {.NPESO = 70,
             .NBRAZO = 30,
             .NBICIPITAL = 10,
             .NTRICIPITAL = 15,
             .NSUBESCAPULAR = 12,
             .NSUPRAILIACO = 8};
    EXPECT_FALSE(indicators_->EDITFOCUSCHANGE(QStringLiteral("NTRICIPITAL"), page_));
    EXPECT_NEAR(page_.NAMB, 50.9, 0.1);
    EXPECT_EQ(page_.NSUMPLIEGUES, 45);
    EXPECT_EQ(page_.NPCTGRASACORP, 28);  // a woman of 25 with 45 mm
    EXPECT_EQ(page_.AIDEAL, (IdealFatRange{21, 33}));
    EXPECT_EQ(page_.CPCTIDEALGRASA, QStringLiteral("21-33%"));
    EXPECT_EQ(page_.NEXCESOGRASA, 0);
}

// Only the biceps varies, so the expected sum is biceps + 35.
struct SkinfoldRuleCase {
    const char* patient;
    uint32_t age;
    double biceps;  // triceps 15, subscapular 12 and suprailiac 8 mm
    double percent;
};

// The table gives the % of body fat only for the four folds of a patient of
// an age its equations were made for, and only for a sum it has a row for;
// otherwise the % the page holds stays, and the sum, the range and the
// excess are still worked out.
TEST_F(AnthropometryIndicatorsTest, TheSkinfoldChainTakesTheTableOnlyAsItsRuleAllows) {
    // Ages 25 and 17 take the table's 28 %. A girl of 16 or 10, an unmeasured biceps, and a sum of
    // 60 keep the 35 % already on the page. That kept 35 % still gets the excess (35 − 33) × 70 /
    // 100 = 1.4.
    const SkinfoldRuleCase cases[] = {
        {"woman of 25, four folds summing 45", 25, 10, 28},
        {"woman of 17, four folds summing 45", 17, 10, 28},
        {"girl of 16, four folds summing 45", 16, 10, 35},
        {"girl of 10 with the biceps not measured", 10, 0, 35},
        {"woman of 25 with the biceps not measured", 25, 0, 35},
        {"woman of 25, a sum of 60 the table has no row for", 25, 25, 35},
    };
    for (const SkinfoldRuleCase& c : cases) {
        patient(c.age, true);
        page_ = {.NPESO = 70,
                 .NBICIPITAL = c.biceps,
                 .NTRICIPITAL = 15,
                 .NSUBESCAPULAR = 12,
                 .NSUPRAILIACO = 8,
                 .NPCTGRASACORP = 35};
        indicators_->EDITFOCUSCHANGE(QStringLiteral("NTRICIPITAL"), page_);
        EXPECT_EQ(page_.NSUMPLIEGUES, c.biceps + 35) << c.patient;
        EXPECT_EQ(page_.NPCTGRASACORP, c.percent) << c.patient;
        EXPECT_EQ(page_.CPCTIDEALGRASA, QStringLiteral("21-33%")) << c.patient;
        EXPECT_DOUBLE_EQ(page_.NEXCESOGRASA, c.percent == 35 ? 1.4 : 0) << c.patient;
    }
}

// The member pointer lets one loop change a different fold and report that fold's name as the
// field left.
struct FoldChange {
    const char* change;
    const char* fold;
    double AnthropometryFields::*member;
    double value;
    double sum;
};

// Clearing the suprailiac leaves 10 + 15 + 12 = 37. A biceps of 25 makes 25 + 15 + 12 + 8 = 60.
constexpr FoldChange kFoldChanges[] = {
    {"suprailiac cleared", "NSUPRAILIACO", &AnthropometryFields::NSUPRAILIACO, 0, 37},
    {"biceps 25: a sum of 60 the table has no row for", "NBICIPITAL",
     &AnthropometryFields::NBICIPITAL, 25, 60},
};

// A man of 35 whose four folds sum 45 mm: the table's 22.5 %, above his
// ideal 11-22 %.
AnthropometryFields fourFolds() {
    return {
        .NPESO = 70, .NBICIPITAL = 10, .NTRICIPITAL = 15, .NSUBESCAPULAR = 12, .NSUPRAILIACO = 8};
}

// Left in place, the table's figure for other folds would be saved as the
// new sum's: it goes with its excess once the table no longer applies.
TEST_F(AnthropometryIndicatorsTest, TheTablesFatGoesWithItsExcessWhenTheTableNoLongerApplies) {
    for (const FoldChange& c : kFoldChanges) {
        patient(35, false);
        page_ = fourFolds();
        indicators_->EDITFOCUSCHANGE(QStringLiteral("NTRICIPITAL"), page_);
        // These asserts confirm the table's 22.5 % and its excess (22.5 − 22) × 70 / 100 = 0.35
        // before the change. A later 0 then shows removal rather than a figure never set.
        ASSERT_EQ(page_.NPCTGRASACORP, 22.5) << c.change;
        ASSERT_EQ(page_.NEXCESOGRASA, 0.35) << c.change;
        page_.*c.member = c.value;
        indicators_->EDITFOCUSCHANGE(QString::fromLatin1(c.fold), page_);
        EXPECT_EQ(page_.NSUMPLIEGUES, c.sum) << c.change;
        EXPECT_EQ(page_.NPCTGRASACORP, 0) << c.change;
        EXPECT_EQ(page_.NEXCESOGRASA, 0) << c.change;
        // The ideal range stays shown after the % is removed.
        EXPECT_EQ(page_.CPCTIDEALGRASA, QStringLiteral("11-22%")) << c.change;
    }
}

// The review fills a missing % from the table: that % is the table's too.
TEST_F(AnthropometryIndicatorsTest, TheReviewsFatGoesWhenTheTableNoLongerApplies) {
    // The height is set so the review has everything it reads. The % it fills must then behave
    // like the table's own when a fold is cleared.
    patient(35, false);
    page_ = fourFolds();
    page_.NALTURA = 175;
    EXPECT_FALSE(indicators_->REVISACALCS(page_));
    ASSERT_EQ(page_.NPCTGRASACORP, 22.5);
    page_.NSUPRAILIACO = 0;
    indicators_->EDITFOCUSCHANGE(QStringLiteral("NSUPRAILIACO"), page_);
    EXPECT_EQ(page_.NSUMPLIEGUES, 37);
    EXPECT_EQ(page_.NPCTGRASACORP, 0);
    EXPECT_EQ(page_.NEXCESOGRASA, 0);
}

// A % typed over the table's, or received from the analyser, is nobody's
// table: it stays, and its excess is worked out.
TEST_F(AnthropometryIndicatorsTest, AFatTypedOverTheTablesStaysWhenTheTableNoLongerApplies) {
    for (const FoldChange& c : kFoldChanges) {
        patient(35, false);
        page_ = fourFolds();
        indicators_->EDITFOCUSCHANGE(QStringLiteral("NTRICIPITAL"), page_);
        // Typing 30 and leaving its field happens between the table's figure and the fold change.
        // The kept 30 % is then measured against the man's 22 % ceiling.
        page_.NPCTGRASACORP = 30;
        indicators_->EDITFOCUSCHANGE(QStringLiteral("NPCTGRASACORP"), page_);
        page_.*c.member = c.value;
        indicators_->EDITFOCUSCHANGE(QString::fromLatin1(c.fold), page_);
        EXPECT_EQ(page_.NSUMPLIEGUES, c.sum) << c.change;
        EXPECT_EQ(page_.NPCTGRASACORP, 30) << c.change;
        EXPECT_EQ(page_.NEXCESOGRASA, 5.6) << c.change;  // (30 − 22) × 70 / 100
    }
}

// Fat and lean masses, the sum and the range are already on the page. Comparing the whole struct
// shows that leaving the % field changes nothing but the excess.
TEST_F(AnthropometryIndicatorsTest, ATypedFatMovesOnlyTheExcess) {
    page_ = {.NPESO = 70,
             .NBICIPITAL = 10,
             .NTRICIPITAL = 15,
             .NSUBESCAPULAR = 12,
             .NSUPRAILIACO = 8,
             .NPCTGRASACORP = 35,
             .NMGRASA = 20,
             .NMMAGRA = 50,
             .NSUMPLIEGUES = 45,
             .AIDEAL = {21, 33}};
    AnthropometryFields expected = page_;
    expected.NEXCESOGRASA = 1.4;  // (35 − 33) × 70 / 100
    indicators_->EDITFOCUSCHANGE(QStringLiteral("NPCTGRASACORP"), page_);
    EXPECT_EQ(page_, expected);
}

// GETIDEAL reads the sex each time it is called: the fixture's woman gets 21-33 % and a man of 35
// gets 11-22 %.
TEST_F(AnthropometryIndicatorsTest, TwoPatientsOfDifferentSexGetTheirOwnRange) {
    indicators_->GETIDEAL(page_);
    EXPECT_EQ(page_.CPCTIDEALGRASA, QStringLiteral("21-33%"));
    patient(35, false);
    indicators_->GETIDEAL(page_);
    EXPECT_EQ(page_.CPCTIDEALGRASA, QStringLiteral("11-22%"));
}

// Without a birth date, both calls return true, the page stays exactly as it was, and the facts
// get no energy.
TEST_F(AnthropometryIndicatorsTest, WithoutABirthDateNothingIsComputedAndTheBoxIsDue) {
    patient(0, true, false);
    page_ = {.NALTURA = 160, .NPESO = 60, .NMUNECA = 15};
    const AnthropometryFields before = page_;
    EXPECT_TRUE(indicators_->EDITFOCUSCHANGE(QStringLiteral("NPESO"), page_));
    EXPECT_TRUE(indicators_->EDITFOCUSCHANGE(QStringLiteral("NMUNECA"), page_));
    EXPECT_EQ(page_, before);
    EXPECT_EQ(model_->facts().NGEB, 0);
}

// A boy of 0 with a birth date gets his basal energy but no BMI. Leaving the wrist then gives no
// frame.
TEST_F(AnthropometryIndicatorsTest, AnInfantWithABirthDateGetsBasalEnergyButNoFrame) {
    patient(0, false);
    page_ = {.NALTURA = 70, .NPESO = 8, .NMUNECA = 8};
    EXPECT_FALSE(indicators_->EDITFOCUSCHANGE(QStringLiteral("NPESO"), page_));
    EXPECT_EQ(page_.NGEB, 446);  // 59.512 × 8 − 30.4
    EXPECT_EQ(page_.NIMC, 0);
    EXPECT_EQ(model_->facts().NGEB, 446);
    EXPECT_FALSE(indicators_->EDITFOCUSCHANGE(QStringLiteral("NMUNECA"), page_));
    EXPECT_EQ(page_.NTIPOCUERPO, 0);
}

struct FrameCase {
    uint32_t age;
    bool woman;
    double height, wrist, frame;
};

// Adults get a frame that depends on both measures: the same 15 cm wrist gives 2 at 160 cm and 1
// at 170 cm for a woman of 25. A woman of 17 gets 0.
TEST_F(AnthropometryIndicatorsTest, TheFrameIsAnAdultsFromHeightAndWrist) {
    const FrameCase cases[] = {
        {25, true, 160, 15, 2},  {25, true, 170, 15, 1}, {40, false, 175, 16.5, 1},
        {40, false, 170, 18, 3}, {17, true, 160, 15, 0},
    };
    for (const FrameCase& c : cases) {
        patient(c.age, c.woman);
        page_ = {.NALTURA = c.height, .NMUNECA = c.wrist};
        EXPECT_FALSE(indicators_->EDITFOCUSCHANGE(QStringLiteral("NMUNECA"), page_));
        EXPECT_EQ(page_.NTIPOCUERPO, c.frame) << c.age << " " << c.height << "/" << c.wrist;
    }
}

// The waist-hip ratio is 85 / 97 ≈ 0.876, shown as 0.88. The habitual-weight % waits for the
// weight field: 72 / 80 × 100 = 90.
TEST_F(AnthropometryIndicatorsTest, WaistHipAndHabitualWeightFollowTheirFields) {
    model_->record().NPESOHABITUAL = 80;
    page_ = {.NPESO = 72, .NCINTURA = 85, .NCADERA = 97};
    indicators_->EDITFOCUSCHANGE(QStringLiteral("NCADERA"), page_);
    EXPECT_EQ(page_.NICC, 0.88);
    EXPECT_EQ(page_.NPCTPESOHAB, 0) << "only the weight recomputes it";
    indicators_->EDITFOCUSCHANGE(QStringLiteral("NPESO"), page_);
    EXPECT_EQ(page_.NPCTPESOHAB, 90.0);
}

// Both habitual weights clear a leftover 107.9 to 0.
TEST_F(AnthropometryIndicatorsTest, WithoutAHabitualWeightItsPercentageIsZero) {
    for (const double habitual : {0.0, 0.9}) {
        model_->record().NPESOHABITUAL = habitual;
        page_ = {.NPESO = 72, .NPCTPESOHAB = 107.9};
        indicators_->CALCPCTPESOHAB(page_);
        EXPECT_EQ(page_.NPCTPESOHAB, 0) << habitual << " kg";
    }
}

// The review replaces the typed BMI of 30 with 22.0 from 60 kg and 165 cm. It fills the fold
// chain, and gives the fat mass 28 % of 60 = 16.8 kg.
TEST_F(AnthropometryIndicatorsTest, TheReviewFillsWhatIsStillZero) {
    page_ = {.NALTURA = 165,
             .NPESO = 60,
             .NBICIPITAL = 10,
             .NTRICIPITAL = 15,
             .NSUBESCAPULAR = 12,
             .NSUPRAILIACO = 8,
             .NIMC = 30};
    EXPECT_FALSE(indicators_->REVISACALCS(page_));
    EXPECT_EQ(page_.NGEB, 1376);
    EXPECT_EQ(page_.NIMC, 22.0);
    EXPECT_EQ(page_.NSUMPLIEGUES, 45);
    EXPECT_EQ(page_.NPCTGRASACORP, 28);
    EXPECT_EQ(page_.CPCTIDEALGRASA, QStringLiteral("21-33%"));
    EXPECT_EQ(page_.NMGRASA, 16.8);
    EXPECT_EQ(model_->facts().NGEB, 1376);
}

// With a birth date an infant girl gets her energy. Without one, the review returns true and
// leaves the energy at 0.
TEST_F(AnthropometryIndicatorsTest, TheReviewGivesAnInfantWithABirthDateItsEnergy) {
    patient(0, true);
    page_ = {.NALTURA = 70, .NPESO = 8};
    EXPECT_FALSE(indicators_->REVISACALCS(page_));
    EXPECT_EQ(page_.NGEB, 435);  // 58.317 × 8 − 31.1
    patient(0, true, false);
    page_ = {.NALTURA = 70, .NPESO = 8};
    EXPECT_TRUE(indicators_->REVISACALCS(page_));
    EXPECT_EQ(page_.NGEB, 0);
}

}  // namespace
}  // namespace vitaplena
