#include "assessment/record_assessment.h"

#include <gtest/gtest.h>

#include <QString>

#include "tests/assessment/shipped_record_folder.h"
#include "tests/record/new_patient.h"
#include "tests/record/patient_test_folder.h"

// The record's body-fat look-ups for the patient shown, over the shipped
// tables, one RecordAssessment kept while patients are opened in turn, as the
// record window keeps it.
namespace vitaplena {
namespace {

using testing::ymd;

class RecordAssessmentTest : public testing::ShippedRecordFolderTest {
  protected:
    // Saves a new patient and returns its number.
    uint32_t savePatient(const char* surnames, const char* sex, xbase::Date birth) {
        return testing::saveNewPatient(*model_, {surnames, "Alex", sex, birth});
    }
};

// Both are 30 on the model's day (15 June 2012).
const xbase::Date kBornAt30 = ymd(1982, 1, 20);
const xbase::Date kBornAt29 = ymd(1982, 8, 1);

// At 30 the skinfold table's column is its second (field 4, ages 30 to 39)
// while the ideal range's band is the first (" 30", ages of 30 or less).
TEST_F(RecordAssessmentTest, TwoPatientsOfEitherSexOpenedInTurnGetTheirOwnRangesAndColumns) {
    const uint32_t woman = savePatient("Ríos", "M", kBornAt30);
    const uint32_t man = savePatient("Soto", "H", kBornAt30);
    RecordAssessment assessment(*model_);
    struct Turn {
        uint32_t patient;
        IdealFatRange range;
        double skinfoldSum;
        double fatPercent;
    };
    // A woman's 45 mm and a man's 40 mm, each in field 4.
    const Turn turns[] = {
        {woman, {21, 33}, 45, 27.0}, {man, {8, 20}, 40, 19.2}, {woman, {21, 33}, 45, 27.0}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.patient == woman ? "the woman" : "the man");
        ASSERT_TRUE(model_->selectPatient(turn.patient));
        ASSERT_EQ(model_->facts().NEDAD, 30u);
        EXPECT_EQ(assessment.PCTIDEAL({}), turn.range);
        EXPECT_EQ(assessment.PCTGRASA(turn.skinfoldSum), turn.fatPercent);
    }
}

TEST_F(RecordAssessmentTest, Below30TheSkinfoldColumnIsTheFirst) {
    const uint32_t woman = savePatient("Ríos", "M", kBornAt29);
    RecordAssessment assessment(*model_);
    ASSERT_TRUE(model_->selectPatient(woman));
    ASSERT_EQ(model_->facts().NEDAD, 29u);
    EXPECT_EQ(assessment.PCTGRASA(45), 25.3);  // field 3
    EXPECT_EQ(assessment.PCTIDEAL({}), (IdealFatRange{21, 33}));
}

// The skinfold columns change at 30, 40 and 50 (below 30 field 3, below 40
// field 4...); the ideal bands end at 30, 40 and 50 included. A woman's
// 45 mm reads 25.3, 27.0, 29.6 and 31.9 in fields 3 to 6; her ideal range is
// 21-33 up to 40, 23-34 from 41 to 60.
TEST_F(RecordAssessmentTest, AtEachAgeLimitTheSkinfoldColumnAndTheIdealBandFollowTheirOwnRule) {
    struct AgeCase {
        uint32_t years;
        double fatPercent;
        IdealFatRange range;
    };
    const AgeCase cases[] = {
        {29, 25.3, {21, 33}}, {30, 27.0, {21, 33}}, {39, 27.0, {21, 33}}, {40, 29.6, {21, 33}},
        {41, 29.6, {23, 34}}, {49, 29.6, {23, 34}}, {50, 31.9, {23, 34}}, {51, 31.9, {23, 34}},
    };
    RecordAssessment assessment(*model_);
    model_->facts().LESMUJER = true;
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.years << " years");
        model_->facts().NEDAD = c.years;
        EXPECT_EQ(assessment.PCTGRASA(45), c.fatPercent);
        EXPECT_EQ(assessment.PCTIDEAL({}), c.range);
    }
}

TEST_F(RecordAssessmentTest, AGivenRangeIsKeptAndASumWithoutARowGivesNoFat) {
    const uint32_t man = savePatient("Soto", "H", kBornAt30);
    RecordAssessment assessment(*model_);
    ASSERT_TRUE(model_->selectPatient(man));
    EXPECT_EQ(assessment.PCTIDEAL({12, 18}), (IdealFatRange{12, 18}));
    EXPECT_EQ(assessment.PCTGRASA(5), 0);    // the men's sums begin at 10 mm
    EXPECT_EQ(assessment.PCTGRASA(400), 0);  // and end far below 400
}

}  // namespace
}  // namespace vitaplena
