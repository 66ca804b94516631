#include "assessment/assessment_references.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/assessment/shipped_record_folder.h"

// The shipped reference tables are read once for the record window's life:
// once read, a look-up no longer reaches the open tables at all.
namespace vitaplena {
namespace {

class AssessmentReferencesTest : public testing::ShippedRecordFolderTest {};

TEST_F(AssessmentReferencesTest, AnswersFromWhatItReadOnceAfterTheTablesAreClosed) {
    AssessmentReferences references(model_->tables());
    const auto* skinfoldFat = &references.skinfoldFat();
    const auto* idealFat = &references.idealFat();
    const auto* childEnergy = &references.childEnergy();
    const auto* growth = &references.growth();
    ASSERT_EQ(skinfoldFat->size(), 98u);
    ASSERT_EQ(growth->byHeight.size(), 77u);

    model_->tables().close();
    EXPECT_EQ(&references.skinfoldFat(), skinfoldFat);
    EXPECT_EQ(&references.idealFat(), idealFat);
    EXPECT_EQ(&references.childEnergy(), childEnergy);
    EXPECT_EQ(&references.growth(), growth);
    EXPECT_EQ(references.skinfoldFat().size(), 98u);
    EXPECT_EQ(references.idealFat().size(), 10u);
    EXPECT_EQ(references.childEnergy().size(), 217u);
    EXPECT_EQ(references.growth().bmiForAge.size(), 218u);
    EXPECT_EQ(references.growth().byAge.size(), 484u);
}

// The counterpart: a table never read is read from the open tables, so with
// them closed it cannot be had, and a later call tries again.
TEST_F(AssessmentReferencesTest, ReadsATableOnlyWhenFirstAskedFor) {
    AssessmentReferences references(model_->tables());
    ASSERT_EQ(references.idealFat().size(), 10u);
    model_->tables().close();
    EXPECT_THROW(references.skinfoldFat(), std::out_of_range);
    EXPECT_THROW(references.growth(), std::out_of_range);
    EXPECT_EQ(references.idealFat().size(), 10u);
}

}  // namespace
}  // namespace vitaplena
