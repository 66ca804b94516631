#include <gtest/gtest.h>

#include <array>

#include "assessment/anthropometry_section.h"
#include "assessment/record_assessment.h"
#include "record/patient_age.h"
#include "tests/assessment/shipped_record_folder.h"

// The record's growth percentiles of the child shown, over the reference
// tables the program ships: "IMCNinos.Dbf" from 24 to 241 months,
// "NinosRef1.Dbf" from 0 to 241 months of each sex, "NinosRef2.Dbf" from 45
// to 121 cm. The cut-offs quoted are the shipped ones.
namespace vitaplena {
namespace {

using testing::ymd;

// The anthropometric page's date in these tests, long before today.
const xbase::Date kPageDay = ymd(2011, 3, 10);

// What a test shows: the child's sex, birth date and window facts, and what
// the anthropometric page holds.
struct Child {
    bool girl = false;
    xbase::Date birth;
    double weightKg = 0;       // the window's NPESO
    double bodyMassIndex = 0;  // the window's NIMC
    double heightCm = 0;       // the page's NALTURA
    double headCm = 0;         // the page's NCINTURA
    xbase::Date pageDate = kPageDay;
};

using Classes = std::array<int, 5>;

class DATOSNINOS : public testing::ShippedRecordFolderTest {
  protected:
    void SetUp() override {
        ShippedRecordFolderTest::SetUp();
        if (!withPage_) return;
        page_ = &model_->addSection(makeEVANTROPOMETRICA()).page();
        // The page's own weight and index are not the ones the window keeps.
        page_->set(QStringLiteral("NPESO"), 99.0);
        page_->set(QStringLiteral("NIMC"), 40.0);
    }

    // Shows child: its age in years reckoned on today, as opening it does.
    Classes classesOf(const Child& child) {
        model_->record().DNACIMIENTO = child.birth;
        PatientFacts& facts = model_->facts();
        facts.NEDAD = NEDAD(patientAge(child.birth, testing::kAssessmentToday));
        facts.LESMUJER = child.girl;
        facts.NPESO = child.weightKg;
        facts.NIMC = child.bodyMassIndex;
        if (page_ != nullptr) {
            page_->DFECHA = child.pageDate;
            page_->set(QStringLiteral("NALTURA"), child.heightCm);
            page_->set(QStringLiteral("NCINTURA"), child.headCm);
        }
        return RecordAssessment(*model_).DATOSNINOS();
    }

    bool withPage_ = true;
    DatedPageValues* page_ = nullptr;
};

// Born on the first of these months, a boy is 23, 24 and 25 months old on
// the page's day as the tables count: years on that day × 12 + 1 + months
// since the birth month.
const xbase::Date kBornAt23 = ymd(2009, 5, 1);
const xbase::Date kBornAt24 = ymd(2009, 4, 1);
const xbase::Date kBornAt25 = ymd(2009, 3, 1);

TEST_F(DATOSNINOS, TakesWeightAndIndexFromTheWindowHeightAndHeadFromThePageInTheReportsOrder) {
    // A boy of 24 months: index 17.8 between 17.56 (75) and 18.16 (85); weight 12.2 between
    // 11.72 (25) and 12.60 (50); height 84.0 between 82.4 (10) and 84.5 (25); head 46.5 between
    // 46.3 (5) and 46.8 (10); at 84 cm the weight between 11.68 (50) and 12.31 (75).
    const Child boy{.birth = kBornAt24,
                    .weightKg = 12.2,
                    .bodyMassIndex = 17.8,
                    .heightCm = 84.0,
                    .headCm = 46.5};
    // PCTIMCEDAD, PCTPESOED, PCTESTEDAD, PCTCCEDAD, PCTPESOEST.
    EXPECT_EQ(classesOf(boy), (Classes{85, 50, 25, 10, 75}));
}

struct AgeCase {
    const char* what;
    xbase::Date birth;
    Classes classes;
};

// Index 16.58, weight 12.60 and height 86.8 are the boys' percentile-50
// cut-offs at 24 months, head 48.5 the one at 23 months.
TEST_F(DATOSNINOS, ClassifiesTheIndexFrom24MonthsOnAndTheHeadUpTo24Months) {
    const AgeCase cases[] = {
        {"23 months: no index, the head on its 23-month median", kBornAt23, {0, 75, 75, 75, 75}},
        {"24 months: index and head, each on or near its median", kBornAt24, {75, 75, 75, 50, 75}},
        {"25 months: no head", kBornAt25, {75, 50, 50, 0, 75}},
    };
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Child boy{.birth = c.birth,
                        .weightKg = 12.60,
                        .bodyMassIndex = 16.58,
                        .heightCm = 86.8,
                        .headCm = 48.5};
        EXPECT_EQ(classesOf(boy), c.classes);
    }
}

// The comparison is strict: a value on a cut-off belongs to the class above.
TEST_F(DATOSNINOS, AWeightOnThePercentile50CutOffFallsInto75) {
    const Child boy{.birth = kBornAt24, .weightKg = 12.60, .heightCm = 86.8};
    EXPECT_EQ(classesOf(boy)[1], 75);
    const Child lighter{.birth = kBornAt24, .weightKg = 12.59, .heightCm = 86.8};
    EXPECT_EQ(classesOf(lighter)[1], 50);
}

// At 24 months index 16.42, weight 11.97, height 85.3 and head 47.4 are the
// girls' medians, each above the boys' cut-off of class 50 (25 for the head).
TEST_F(DATOSNINOS, AGirlIsPlacedAmongTheGirlsCutOffsAndABoyAmongTheBoys) {
    Child child{.birth = kBornAt24,
                .weightKg = 11.97,
                .bodyMassIndex = 16.42,
                .heightCm = 85.3,
                .headCm = 47.4};
    child.girl = true;
    EXPECT_EQ(classesOf(child), (Classes{75, 75, 75, 75, 75}));
    child.girl = false;
    EXPECT_EQ(classesOf(child), (Classes{50, 50, 50, 25, 75}));
}

struct HeightCase {
    double heightCm;
    int weightForHeight;
};

// The weight-for-height reference runs from 45 to 121 cm; a height rounded
// past either end has no row and no class, where it once read 97.
TEST_F(DATOSNINOS, WeightForHeightIsReadByTheRoundedHeightAndIsZeroPastTheReference) {
    // 22.59 kg is the boys' median at 121 cm and above every cut-off at 45 cm.
    const HeightCase cases[] = {
        {121, 75}, {121.4, 75}, {121.5, 0}, {122, 0}, {44.5, 97}, {45, 97}, {44.4, 0},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.heightCm << " cm");
        const Child boy{.birth = ymd(2006, 3, 1), .weightKg = 22.59, .heightCm = c.heightCm};
        EXPECT_EQ(classesOf(boy)[4], c.weightForHeight);
    }
}

// A measure left at 0 was placed below every cut-off, at 3.
TEST_F(DATOSNINOS, AMeasureOfZeroHasNoClassRatherThan3) {
    EXPECT_EQ(classesOf(Child{.birth = kBornAt24}), (Classes{0, 0, 0, 0, 0}));
    const Child onlyWeighed{.birth = kBornAt24, .weightKg = 12.60};
    EXPECT_EQ(classesOf(onlyWeighed), (Classes{0, 75, 0, 0, 0}));
}

// The tables end at 241 months, where the cut-offs once read as 0 and put
// every measure at 97.
TEST_F(DATOSNINOS, AnAgePastTheTablesEndHasNoClassRatherThan97) {
    // 23.04, 70.60 and 176.8 are the boys' medians at 241 months.
    Child youngMan{.birth = ymd(1991, 3, 1),
                   .weightKg = 70.60,
                   .bodyMassIndex = 23.04,
                   .heightCm = 176.8,
                   .headCm = 57};
    EXPECT_EQ(classesOf(youngMan), (Classes{75, 75, 75, 0, 0}));
    youngMan.birth = ymd(1991, 2, 1);  // 242 months
    EXPECT_EQ(classesOf(youngMan), (Classes{0, 0, 0, 0, 0}));
}

// The page's date is that of the measurements: a child measured at 24 months
// is placed at 24 months, however old it is today. Without that date the age
// on record and today's month count: born in July 2010, on 15 June 2012 the
// boy is 1 × 12 + 1 + 11 = 24 months.
TEST_F(DATOSNINOS, CountsTheMonthsToThePagesDateOrWithoutOneToToday) {
    const Child measuredAt24{.birth = kBornAt24,
                             .weightKg = 12.60,
                             .bodyMassIndex = 16.58,
                             .heightCm = 86.8,
                             .headCm = 48.5};
    EXPECT_EQ(classesOf(measuredAt24), (Classes{75, 75, 75, 50, 75}));
    Child undated = measuredAt24;
    undated.birth = ymd(2010, 7, 1);
    undated.pageDate = {};
    EXPECT_EQ(classesOf(undated), (Classes{75, 75, 75, 50, 75}));
    // Dated, the same boy was 9 months old on the page's day: no index yet.
    undated.pageDate = kPageDay;
    EXPECT_EQ(classesOf(undated)[0], 0);
}

class DATOSNINOSWithoutTheAnthropometricPage : public DATOSNINOS {
  protected:
    void SetUp() override {
        withPage_ = false;
        DATOSNINOS::SetUp();
    }
};

TEST_F(DATOSNINOSWithoutTheAnthropometricPage, HasNoHeightOrHeadAndCountsTheMonthsToToday) {
    // Born in July 2010: 24 months on 15 June 2012.
    const Child boy{.birth = ymd(2010, 7, 1), .weightKg = 12.60, .bodyMassIndex = 16.58};
    EXPECT_EQ(classesOf(boy), (Classes{75, 75, 0, 0, 0}));
}

}  // namespace
}  // namespace vitaplena
