#pragma once

#include <memory>

#include "assessment/anthropometry_indicators.h"
#include "assessment/record_assessment.h"
#include "record/record_model.h"
#include "tests/assessment/anthropometry_test_folder.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/dates.h"

namespace vitaplena::testing {

// The anthropometric page's computations over a record model of a data
// folder whose body-fat tables are the small real files of
// writeFatTables; the patient a woman of 25 born on 1 January.
class AnthropometryModelTest : public RecordFolderTest {
  protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        writeFatTables(dir.path());
        model_ =
            std::make_unique<RecordModel>(dir.path(), kFoods, [] { return ymd(2026, 12, 14); });
        lookups_ = std::make_unique<RecordAssessment>(*model_);
        indicators_ = std::make_unique<AnthropometryIndicators>(*model_, *lookups_);
        patient(25, true);
    }

    // The patient shown: age, sex, and a birth date that gives the age or none.
    void patient(uint32_t age, bool woman, bool born = true) {
        model_->record().DNACIMIENTO = born ? ymd(2026 - int(age), 1, 1) : xbase::Date{};
        model_->facts().NEDAD = age;
        model_->facts().LESMUJER = woman;
    }

    std::unique_ptr<RecordModel> model_;
    std::unique_ptr<RecordAssessment> lookups_;
    std::unique_ptr<AnthropometryIndicators> indicators_;
    AnthropometryFields page_;
};

}  // namespace vitaplena::testing
