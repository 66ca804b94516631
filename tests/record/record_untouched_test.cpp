// The record window only reading: opening its tables as the program does,
// showing a patient with every page and history, and closing them leaves
// every file of the data folder as it was, byte for byte and untouched.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/record/section_test_folder.h"
#include "tests/support/files.h"

namespace vitaplena {
namespace {

using testing::ageFolder;
using testing::expectFolderUntouched;
using testing::FileState;
using testing::folderState;
using testing::PatientFolderTest;
using testing::SectionFolderTest;
using testing::ymd;

class RecordUntouchedTest : public SectionFolderTest {
  protected:
    // A patient with a consultation in every dated table, saved by another
    // run of the window.
    void SetUp() override {
        SectionFolderTest::SetUp();
        patient_ = storePatientWithEveryConsultation("F", ymd(2010, 5, 12));
        model_.reset();
        ageFolder(dir.path());
        before_ = folderState(dir.path());
    }

    uint32_t patient_ = 0;
    std::map<std::string, FileState> before_;
};

TEST_F(RecordUntouchedTest, ShowingAPatientAndClosingWritesNoFileOfTheDataFolder) {
    openModel();
    ASSERT_TRUE(model_->selectPatient(patient_));
    model_->NUEVO();
    ASSERT_TRUE(model_->selectPatient(patient_));
    EXPECT_FALSE(model_->hasUnsavedChanges());
    model_->tables().close();
    model_.reset();
    expectFolderUntouched(dir.path(), before_);
}

// A save of pages the user left as they were loaded, once the pages' own
// values have been stored.
TEST_F(RecordUntouchedTest, SavingPagesThatHoldWhatWasStoredWritesNothing) {
    const auto saveEveryPage = [this] {
        openModel();
        ASSERT_TRUE(model_->selectPatient(patient_));
        model_->record().personalesModificado = true;
        for (DatedSection* section : model_->sectionsIn(&SectionOrders::save))
            section->page().LMODIFICADO = true;
        ASSERT_EQ(model_->PBGUARDAR(PatientFolderTest::neverAsked()).outcome, SaveOutcome::Saved);
        model_.reset();
    };
    saveEveryPage();
    ageFolder(dir.path());
    before_ = folderState(dir.path());
    saveEveryPage();
    expectFolderUntouched(dir.path(), before_);
}

}  // namespace
}  // namespace vitaplena
