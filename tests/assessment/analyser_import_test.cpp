#include "assessment/analyser_import.h"

#include <gtest/gtest.h>

#include <QVariant>

#include "record/dated_page.h"
#include "record/record_model.h"
#include "tests/assessment/anthropometry_model_test.h"

// An analyser's reading put onto the anthropometric page of a woman of 25
// whose habitual weight is 64 kg, over real body-fat tables.
namespace vitaplena {
namespace {

class AnalyserImportTest : public testing::AnthropometryModelTest {
  protected:
    void SetUp() override {
        AnthropometryModelTest::SetUp();
        model_->record().NPESOHABITUAL = 64;
    }

    static AnalyserReading reading(std::optional<double> bodyMassIndex) {
        AnalyserReading r{.height = 170,
                          .weight = 60,
                          .fatPercent = 27.5,
                          .fatMass = 16.5,
                          .leanMass = 43.5,
                          .water = 31.8,
                          .impedance = 512,
                          .bodyMassIndex = bodyMassIndex};
        r.limbImpedances = {250, 251, 310, 312};
        for (size_t i = 0; i < r.segments.size(); ++i)
            r.segments[i] = {20.0 + double(i), 2.0 + double(i), 8.0 + double(i), 7.5 + double(i)};
        r.trunkMuscleMassTaken = true;
        return r;
    }

    bool import(const AnalyserReading& r, AnalyserLayout layout) {
        return importAnalyserReading(r, layout, *indicators_, *model_, page_, segments_);
    }

    SegmentValues segments_;
};

TEST_F(AnalyserImportTest, TakesTheBodyCompositionAndWorksOutTheEnergyKeepingTheRecordsIndex) {
    page_.NALTURA = 165;
    EXPECT_FALSE(import(reading(21.5), AnalyserLayout::Bc418));
    EXPECT_EQ(page_.NALTURA, 165);  // a height on the page stays
    EXPECT_EQ(page_.NPESO, 60);
    EXPECT_EQ(page_.NPCTGRASACORP, 27.5);
    EXPECT_EQ(page_.NMGRASA, 16.5);
    EXPECT_EQ(page_.NMMAGRA, 43.5);
    EXPECT_EQ(page_.NAGUA, 31.8);
    EXPECT_EQ(page_.NIMPEDANCIA, 512);
    EXPECT_EQ(page_.NGEB, 1376);  // 14.818 × 60 + 486.6: the evaluation can be saved
    EXPECT_EQ(page_.NIMC, 21.5);  // the analyser's, not 22.0 from 60 kg and 165 cm
    EXPECT_EQ(page_.NPCTPESOHAB, 93.8);
    EXPECT_EQ(model_->facts().NPESO, 60);
    EXPECT_EQ(model_->facts().NIMC, 21.5);
    EXPECT_EQ(model_->facts().NGEB, 1376);
}

TEST_F(AnalyserImportTest, ARecordWithoutAnIndexHasItWorkedOutFromTheHeightItBrings) {
    EXPECT_FALSE(import(reading(std::nullopt), AnalyserLayout::Tbf300));
    EXPECT_EQ(page_.NALTURA, 170);  // onto a height of 0
    EXPECT_EQ(page_.NIMC, 20.8);    // 60 / 1.7²
    EXPECT_EQ(model_->facts().NIMC, 20.8);
    EXPECT_EQ(segments_, SegmentValues{});  // a TBF-300 has no segments
}

TEST_F(AnalyserImportTest, ABc418GivesTheSegmentsAndAnUnendedLastValueKeepsTheTrunksMuscle) {
    segments_.muscleMass[kTrunk] = 25;
    AnalyserReading r = reading(21.5);
    EXPECT_FALSE(import(r, AnalyserLayout::Bc418));
    EXPECT_EQ(segments_.impedances, r.limbImpedances);
    EXPECT_EQ(segments_.fatPercent[kLeftArm], 23);
    EXPECT_EQ(segments_.leanMass[kTrunk], 12);
    EXPECT_EQ(segments_.muscleMass[kTrunk], 11.5);

    segments_.muscleMass[kTrunk] = 25;
    r.trunkMuscleMassTaken = false;
    EXPECT_FALSE(import(r, AnalyserLayout::Bc418));
    EXPECT_EQ(segments_.muscleMass[kTrunk], 25);
    EXPECT_EQ(segments_.muscleMass[kRightLeg], 7.5);
}

// Without a birth date the energy cannot be worked out: the caller says so
// once; the reading stays on the page.
TEST_F(AnalyserImportTest, WithoutABirthDateTheReadingStaysAndTheBoxIsDue) {
    model_->record().DNACIMIENTO = {};
    model_->facts().NEDAD = 0;
    EXPECT_TRUE(import(reading(21.5), AnalyserLayout::Bc418));
    EXPECT_EQ(page_.NPESO, 60);
    EXPECT_EQ(page_.NIMC, 21.5);
    EXPECT_EQ(page_.NGEB, 0);
}

struct IndicatorCase {
    const char* reading;
    double fatPercent;  // of the reading
    double biceps;      // on the page; triceps 15, subscapular 12, suprailiac 8 mm
    double percent;     // on the page after the reading
    double excess;
};

// The measures on the page give their indicators beside the reading, so
// that neither zeros nor the figures of an earlier reading are saved; body
// frame, fat mass and lean mass stay as the reading left them.
TEST_F(AnalyserImportTest, WorksOutTheIndicatorsTheMeasuresOnThePageGive) {
    const IndicatorCase cases[] = {
        {"a % of fat above the ideal range", 36.5, 10, 36.5, 2.1},
        {"a % of fat within the range", 26.9, 10, 26.9, 0},
        {"no % of fat: the four folds' table", 0, 10, 28, 0},
        {"no % of fat and a fold missing", 0, 0, 0, 0},
    };
    for (const AnalyserLayout layout : {AnalyserLayout::Bc418, AnalyserLayout::Tbf300}) {
        for (const IndicatorCase& c : cases) {
            page_ = {.NTIPOCUERPO = 2,
                     .NALTURA = 165,
                     .NCINTURA = 85,
                     .NCADERA = 97,
                     .NBRAZO = 30,
                     .NMUNECA = 15,
                     .NBICIPITAL = c.biceps,
                     .NTRICIPITAL = 15,
                     .NSUBESCAPULAR = 12,
                     .NSUPRAILIACO = 8,
                     .NEXCESOGRASA = 6.5};
            AnalyserReading r = reading(21.5);
            r.fatPercent = c.fatPercent;
            EXPECT_FALSE(import(r, layout));
            EXPECT_EQ(page_.NICC, 0.88) << c.reading;
            EXPECT_EQ(page_.NAMB, 50.887) << c.reading;
            EXPECT_EQ(page_.NSUMPLIEGUES, c.biceps + 35) << c.reading;
            EXPECT_EQ(page_.NPCTGRASACORP, c.percent) << c.reading;
            EXPECT_EQ(page_.CPCTIDEALGRASA, QStringLiteral("21-33%")) << c.reading;
            EXPECT_DOUBLE_EQ(page_.NEXCESOGRASA, c.excess) << c.reading;
            EXPECT_EQ(page_.NTIPOCUERPO, 2) << c.reading;
            EXPECT_EQ(page_.NMGRASA, 16.5) << c.reading;
            EXPECT_EQ(page_.NMMAGRA, 43.5) << c.reading;
        }
    }
}

// The analyser's %, even the very figure the skinfold table gave before,
// is not the table's: a fold cleared afterwards leaves it.
TEST_F(AnalyserImportTest, AFatReceivedStaysWhenAFoldIsClearedAfterwards) {
    page_ = {.NALTURA = 165,
             .NBICIPITAL = 10,
             .NTRICIPITAL = 15,
             .NSUBESCAPULAR = 12,
             .NSUPRAILIACO = 8};
    indicators_->EDITFOCUSCHANGE(QStringLiteral("NTRICIPITAL"), page_);
    ASSERT_EQ(page_.NPCTGRASACORP, 28);
    AnalyserReading r = reading(21.5);
    r.fatPercent = 28;
    EXPECT_FALSE(import(r, AnalyserLayout::Tbf300));
    page_.NSUPRAILIACO = 0;
    indicators_->EDITFOCUSCHANGE(QStringLiteral("NSUPRAILIACO"), page_);
    EXPECT_EQ(page_.NSUMPLIEGUES, 37);
    EXPECT_EQ(page_.NPCTGRASACORP, 28);
}

TEST(SegmentsOnThePage, GoToTheSectionAndComeBackImpedancesAsWholeNumbers) {
    SegmentValues segments;
    segments.impedances = {250, 251, 310, 312};
    segments.fatPercent[kTrunk] = 24.5;
    segments.muscleMass[kRightLeg] = 8.25;
    DatedPageValues page;
    putSegments(page, segments);
    EXPECT_EQ(page.value(QStringLiteral("NIMPEDANCIABD")), QVariant(310));
    EXPECT_EQ(page.value(QStringLiteral("NPCTGRASACORPTR")).toDouble(), 24.5);
    EXPECT_EQ(segmentsOf(page), segments);
}

}  // namespace
}  // namespace vitaplena
