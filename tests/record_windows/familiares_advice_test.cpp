/*
 * Drives the whole record window over a folder that holds two stored patients. It checks, patient
 * by patient, whether the family-history page shows its laboratory advice. Both patients are saved
 * before the window is built, so the patient grid already lists them when a test starts. open
 * selects a grid row and presses PBSIGUIENTE, and backToList presses PBCANCELAR. A test therefore
 * has to return to the list before it opens the next patient.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "platform/ui/layout_builder.h"
#include "record/windows/expediente.h"
#include "record/windows/familiares.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/dates.h"

// The family-history advice as the record window opens one patient after
// another: it follows the patient shown, never the one before.
namespace vitaplena {
namespace {

using testing::kFoods;
using testing::RecordFolderTest;
using testing::ymd;

// One fixed day serves both the models that store the patients and the window, so any age worked
// out from the birth dates is the same on every run.
const xbase::Date kToday = ymd(2024, 6, 15);

class FamiliaresAdvice : public RecordFolderTest {
  protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        // Stored in surname order: the first row is the one advised.
        storePatient("Alba", ymd(1970, 2, 1), true);
        // The second patient has none of the three conditions, so her page must not advise. Both
        // birth dates lie decades before kToday, so age alone never hides the advice for the first
        // one.
        storePatient("Bravo", ymd(1975, 5, 9), false);
        window_ = std::make_unique<EXPEDIENTE>(nullptr, dir.path(), kFoods, numbers_,
                                               [] { return kToday; });
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    void storePatient(const char* surnames, xbase::Date born, bool threeConditions) {
        // Each call saves through its own RecordModel on the shared folder. The assertion stops
        // set-up when the save does not report Saved.
        RecordModel model(dir.path(), kFoods, [] { return kToday; });
        PatientRow& row = model.record().pages;
        row.CAPELLIDOS = QString::fromUtf8(surnames);
        row.DNACIMIENTO = born;
        // The chained assignment gives the three family conditions the same value: all ticked or
        // all clear.
        row.LOBESIDAD = row.LDIABETES2 = row.LCOLESTEROL = threeConditions;
        // Both modified flags are raised so the save treats the personal and the family data as
        // changed.
        model.record().personalesModificado = true;
        model.record().familiaresModificado = true;
        ASSERT_EQ(model.PBGUARDAR({}).outcome, SaveOutcome::Saved);
    }

    void open(int row) {
        auto* grid = ui::require<QTableView>(window_.get(), QStringLiteral("BRPACIENTES"));
        grid->selectRow(row);
        ui::require<QPushButton>(window_.get(), QStringLiteral("PBSIGUIENTE"))->click();
        ASSERT_TRUE(window_->inRecordMode());
    }
    void backToList() {
        ui::require<QPushButton>(window_.get(), QStringLiteral("PBCANCELAR"))->click();
    }
    bool adviceShown() {
        // findChild takes the first FAMILIARES under the window, the page that shows the patient
        // in record mode.
        auto* page = window_->findChild<FAMILIARES*>();
        return !ui::require<QLineEdit>(page, QStringLiteral("FTSOLICITUD"))->isHidden();
    }

    NumberSettings numbers_;
    std::unique_ptr<EXPEDIENTE> window_;
};

TEST_F(FamiliaresAdvice, FollowsEachPatientOpenedAndANewOne) {
    open(0);
    EXPECT_TRUE(adviceShown());
    backToList();
    open(1);
    EXPECT_FALSE(adviceShown());
    backToList();
    // Reopening the first patient after the second shows the advice again, so the page weighs it
    // anew for each patient instead of keeping the last answer.
    open(0);
    EXPECT_TRUE(adviceShown());
    backToList();
    // NUEVO starts a blank patient, and a blank family must not advise.
    ui::require<QPushButton>(window_.get(), QStringLiteral("NUEVO"))->click();
    EXPECT_FALSE(adviceShown());
}

}  // namespace
}  // namespace vitaplena
