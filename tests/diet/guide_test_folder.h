#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>

#include "diet/food_groups.h"
#include "diet/guide_section.h"
#include "diet/guide_steps.h"
#include "record/record_model.h"
#include "tests/assessment/shipped_record_folder.h"
#include "tests/record/model_folder_test.h"
#include "tests/record/patient_test_folder.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/dates.h"
#include "xbase/table.h"

namespace vitaplena::testing {

inline const xbase::Date kGuideToday = ymd(2014, 3, 12);
inline constexpr uint32_t kGuidePatient = 9;

// A record model over a folder of the record's tables with the shipped
// "Equivalentes.Dbf", one patient and the guide's section, deleted rows
// hidden.
class GuideFolderTest : public ModelFolderTest {
  protected:
    void SetUp() override {
        ModelFolderTest::SetUp();
        shipReferenceTable(dir.path(), "Equivalentes.Dbf");
        addPatient(kGuidePatient);
        openModel();
    }

  public:
    // Public for the tables of cases that arrange a fixture.
    void openModel() {
        newModel(kGuideToday);
        model_->addSection(
            std::make_unique<GuideSection>(std::make_shared<EquivalentsSource>(dir.path())));
        model_->pages().add(guidePage());
    }

    GuideSection& guide() { return guideSection(*model_); }
    FoodGroups groups() const { return readFoodGroups(dir.path()); }

    // The patient shown without opening anything, with an energy requirement.
    void showPatient(double energy = 2230) {
        model_->record().NNUMPAC = patient_;
        model_->record().LALTA = false;
        model_->facts().NGET = energy;
    }

    // A new guide computed for the facts' energy, dated date.
    void newGuide(xbase::Date date) {
        EXPECT_TRUE(startNewGuide(*model_).computed);
        guide().page().DFECHA = date;
    }

    SaveResult savePage(bool answer = true) {
        return model_->savePage(kGuidePage,
                                [answer](const QString&, const QString&) { return answer; });
    }

    // The guides of the patient shown stored in "Consulta9.DBF".
    uint32_t storedGuides() const {
        auto totals = station("Consulta9.DBF");
        uint32_t count = 0;
        for (totals->goTop(); !totals->eof(); totals->skip())
            count += totals->getNumber("NUMERO") == patient_ ? 1 : 0;
        return count;
    }

    using ModelFolderTest::model_;
    uint32_t patient_ = kGuidePatient;
};

}  // namespace vitaplena::testing
