/*
 * Tests the reports page of the record window built with the diet pages over the recalls' test
 * folder. SetUp ships the Equivalentes.Dbf reference table (and deletes it again for the faulty
 * variant), stores two food guides for the test patient, then builds, shows and waits for the
 * window before looking up the tab control and the reports page by object name. openPatient must
 * run before any page is read, since it moves the window into record mode on the first patient.
 * The faulty variant expects one message box for the missing table across both pages, and a second
 * one when a preview is asked for.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "diet/windows/diet_page_makers.h"
#include "diet/windows/guiaalimentaria.h"
#include "diet/windows/reportes.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/xtabcontrol.h"
#include "record/windows/expediente.h"
#include "tests/assessment/shipped_record_folder.h"
#include "tests/diet/recall_test_folder.h"
#include "tests/support/message_box_watcher.h"

namespace vitaplena {
namespace {

// The record window with the diet pages over the recalls' folder, whose
// patient has two food guides stored.
class ReportsTab : public testing::RecallFolderTest {
  protected:
    void SetUp() override {
        RecallFolderTest::SetUp();
        model_.reset();
        testing::shipReferenceTable(dir.path(), "Equivalentes.Dbf");
        // faultyGroups is set by the subclass before this SetUp runs, so the table is gone before
        // the window that reads it is built.
        if (faultyGroups) QFile::remove(QString::fromStdString(dir.path() + "/Equivalentes.Dbf"));
        // The folder is set on app_ before dietPageMakers(app_) below receives it.
        app_.dataFolder = dir.path();
        // The guides are appended oldest first, so the newest-first order the test checks must
        // come from the page rather than from the order of the records.
        for (const xbase::Date date : {testing::ymd(2013, 4, 1), testing::ymd(2013, 5, 6)}) {
            auto guides = station("Consulta9.DBF");
            guides->append();
            guides->putNumber("NUMERO", testing::kPatient);
            guides->putDate("FECHA", date);
            guides->putNumber("TKCAL", 1800);
            guides->commit();
            // Releases the locks this handle took while appending, before the window opens the
            // same table.
            guides->unlockAll();
        }
        // The clock always returns kRecallToday, which is the date the reports page shows before a
        // guide is selected.
        window = std::make_unique<EXPEDIENTE>(
            nullptr, dir.path(), testing::kFoods, app_.numbers,
            [] { return testing::kRecallToday; },
            placedPages(recordPageMakers(), dietPageMakers(app_)));
        window->resize(1000, 640);
        window->show();
        // An ASSERT in SetUp stops the test here, so the visibility checks later never run against
        // a window that was never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        tabs = ui::require<ui::XTABCONTROL>(window.get(), QStringLiteral("TABDATOS"));
        page = ui::require<REPORTES>(window.get(), QStringLiteral("REPORTES"));
    }
    void TearDown() override {
        window.reset();
        RecallFolderTest::TearDown();
    }

    void openPatient() {
        // Selects the first patient row and presses next; the assert confirms the switch to record
        // mode before any page reads that patient.
        ui::require<QTableView>(window.get(), QStringLiteral("BRPACIENTES"))->selectRow(0);
        ui::require<QPushButton>(window.get(), QStringLiteral("PBSIGUIENTE"))->click();
        ASSERT_TRUE(window->inRecordMode());
    }

    bool faultyGroups = false;
    std::unique_ptr<EXPEDIENTE> window;
    ui::XTABCONTROL* tabs = nullptr;
    REPORTES* page = nullptr;
};

TEST_F(ReportsTab, FollowsTheDiagnosisAndListsThePatientsGuideDatesNewestFirst) {
    EXPECT_EQ(tabs->tabPosition(QStringLiteral("REPORTES")),
              tabs->tabPosition(QStringLiteral("DIAGNOSTICO")) + 1);
    EXPECT_EQ(tabs->tabText(tabs->tabPosition(QStringLiteral("REPORTES"))),
              QStringLiteral("Reportes"));
    openPatient();
    tabs->setCurrentWidget(page);
    // Each history row holds the guide's date in column 0.
    const auto& rows = page->section().history().rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toDate(), QDate(2013, 5, 6));
    EXPECT_EQ(rows[1][0].toDate(), QDate(2013, 4, 1));
    // Nothing is selected yet, so the date still comes from the window's clock.
    EXPECT_EQ(page->DFECHA(), testing::kRecallToday);
    EXPECT_FALSE(page->TANALISISDIETA()->isVisible());
    // Selecting takes the first row, the newest guide (2013-05-06), and shows the analysis table.
    page->SELECCIONA();
    EXPECT_TRUE(page->TANALISISDIETA()->isVisible());
    EXPECT_EQ(page->DFECHA(), testing::ymd(2013, 5, 6));
    // Reading a guide must not leave the record with changes to save.
    EXPECT_FALSE(window->model().hasUnsavedChanges());
}

class FaultyGroupsTab : public ReportsTab {
  protected:
    // The flag must be set before the base SetUp, which is where it is read.
    void SetUp() override {
        faultyGroups = true;
        ReportsTab::SetUp();
    }
};

// The guide and the reports read one "Equivalentes.Dbf" per window, so its
// fault is told once, on whichever page meets it first; a print asked for
// is still told why it cannot be.
TEST_F(FaultyGroupsTab, IsToldOnceAcrossTheGuideAndTheReports) {
    // Collects the text of every message box shown while the test runs.
    testing::MessageBoxWatcher boxes;
    openPatient();
    tabs->setCurrentWidget(
        ui::require<GUIAALIMENTARIA>(window.get(), QStringLiteral("GUIAALIMENTARIA")));
    // The guide page meets the missing table first and shows the first message.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.texts().isEmpty(); }));
    tabs->setCurrentWidget(page);
    page->NUEVO();
    // Waits only 200 ms and expects the wait to time out: moving to the reports page and starting
    // a new report must not show the fault again.
    EXPECT_FALSE(QTest::qWaitFor([&] { return boxes.texts().size() > 1; }, 200));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("Equivalentes.Dbf")));
    // Gives the preview its report file, so the second message checked below names
    // Equivalentes.Dbf.
    QFile::copy(QStringLiteral(VITAPLENA_REPORTS_DIR "/AnalisisDieta.RPT"),
                QString::fromStdString(dir.path() + "/AnalisisDieta.RPT"));
    page->VISTAPREVIA();
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.texts().size() > 1; }));
    ASSERT_EQ(boxes.texts().size(), 2);
    // Prints the whole message when the check fails.
    EXPECT_TRUE(boxes.texts().back().contains(QStringLiteral("Equivalentes.Dbf")))
        << boxes.texts().back().toStdString();
}

}  // namespace
}  // namespace vitaplena
