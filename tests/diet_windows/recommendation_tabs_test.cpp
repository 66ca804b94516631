/*
 * Runs the whole record window with the record pages and the diet pages placed together. It checks
 * that recommendations entered there are saved by the window's Guardar and loaded again from the
 * page's history. SetUp drops the fixture's model so the window works on the folder alone, with
 * today fixed to kRecommendationToday. openPatient selects the first patient, clicks through to
 * record mode, and brings the recommendations tab forward.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/combo_cell_editor.h"
#include "diet/recommendation_section.h"
#include "diet/windows/diet_page_makers.h"
#include "diet/windows/recomendacion.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/xtabcontrol.h"
#include "record/windows/expediente.h"
#include "store/app_context.h"
#include "tests/diet/recommendation_test_folder.h"
#include "tests/support/message_box_watcher.h"

namespace vitaplena {
namespace {

// The record window with every page of the record and the diet pages, over
// the recommendations' folder.
class RecommendationTab : public testing::RecommendationFolderTest {
  protected:
    void SetUp() override {
        RecommendationFolderTest::SetUp();
        model_.reset();
        app_.dataFolder = dir.path();
        window = std::make_unique<EXPEDIENTE>(
            nullptr, dir.path(), testing::kFoods, app_.numbers,
            [] { return testing::kRecommendationToday; },
            placedPages(recordPageMakers(), dietPageMakers(app_)));
        window->resize(1100, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        tabs = ui::require<ui::XTABCONTROL>(window.get(), QStringLiteral("TABDATOS"));
    }
    void TearDown() override {
        window.reset();
        RecommendationFolderTest::TearDown();
    }

    // The first patient of the list opened, as a dietitian opens it.
    void openPatient() {
        // Must start from the patient list. After the click the window must be in record mode
        // before the page is looked up by name.
        ASSERT_FALSE(window->inRecordMode());
        ui::require<QTableView>(window.get(), QStringLiteral("BRPACIENTES"))->selectRow(0);
        ui::require<QPushButton>(window.get(), QStringLiteral("PBSIGUIENTE"))->click();
        ASSERT_TRUE(window->inRecordMode());
        page = ui::require<RECOMENDACION>(window.get(), QStringLiteral("RECOMENDACION"));
        tabs->setCurrentWidget(page);
    }

    AppContext app_;
    std::unique_ptr<EXPEDIENTE> window;
    ui::XTABCONTROL* tabs = nullptr;
    RECOMENDACION* page = nullptr;
};

TEST_F(RecommendationTab, RecommendationsTypedInTheRecordWindowAreSavedAndChosenAgain) {
    openPatient();
    // The recommendations tab is placed last among the tabs.
    EXPECT_EQ(tabs->tabText(tabs->count() - 1), QStringLiteral("Recomendaciones"));
    ui::require<QPushButton>(page, QStringLiteral("NUEVO"))->click();
    QTest::keyClicks(page->RECINICIAL(), "Coma despacio");
    BBROWSERPME& list = *page->BBRRECOMS();
    const QModelIndex cell = page->OBRECOMEND().index(0, kChosenTitle);
    list.setCurrentIndex(cell);
    list.edit(cell);
    // Index 0 is the first title in title order, key 5, which is checked after reloading.
    list.findChild<ComboCellEditor*>()->setCurrentIndex(0);
    ASSERT_TRUE(list.commitEdit());
    {
        // Any box the save raises is caught while this scope lasts.
        testing::MessageBoxWatcher boxes;
        window->PBGUARDAR();
        QTest::qWait(30);
    }
    // Cancelling leaves record mode. On reopening, the opening text is empty until the stored set,
    // the history's only row, is selected.
    window->PBCANCELAR();
    openPatient();
    EXPECT_EQ(page->RECINICIAL()->toPlainText(), QString());
    page->TABLA();
    ASSERT_EQ(page->section().history().rowCount(), 1);
    ui::require<QPushButton>(page, QStringLiteral("SELECCIONA"))->click();
    EXPECT_EQ(page->RECINICIAL()->toPlainText().trimmed(), QStringLiteral("Coma despacio"));
    EXPECT_EQ(page->OBRECOMEND().value(0, kChosenKey).toInt(), 5);
    EXPECT_EQ(page->OBRECOMEND().value(0, kChosenTitle).toString(),
              QStringLiteral("Beba ocho vasos de agua al día"));
    EXPECT_FALSE(page->LMODIFICADO());
}

}  // namespace
}  // namespace vitaplena
