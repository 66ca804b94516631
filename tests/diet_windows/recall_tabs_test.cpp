#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>

#include <QPushButton>
#include <QTableView>

#include "diet/windows/diet_page_makers.h"
#include "diet/windows/recordatorio1.h"
#include "diet/windows/recordet.h"
#include "foods/windows/food_line_grid.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/xtabcontrol.h"
#include "record/windows/expediente.h"
#include "tests/diet/recall_test_folder.h"
#include "tests/support/grid_corners.h"
#include "tests/support/message_box_watcher.h"

namespace vitaplena {
namespace {

const char* const kRecallTabs[] = {"RECORDATORIO1", "RECORDATORIO2", "RECORDATORIO3"};

class RecallTabs : public testing::RecallFolderTest {
  protected:
    void SetUp() override {
        RecallFolderTest::SetUp();
        model_.reset();
        window = std::make_unique<EXPEDIENTE>(
            nullptr, dir.path(), testing::kFoods, app_.numbers,
            [] { return testing::kRecallToday; },
            placedPages(recordPageMakers(), dietPageMakers(app_)));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        tabs = ui::require<ui::XTABCONTROL>(window.get(), QStringLiteral("TABDATOS"));
    }
    void TearDown() override {
        window.reset();
        RecallFolderTest::TearDown();
    }

    std::vector<int> positions() const {
        std::vector<int> found;
        for (const char* name : kRecallTabs)
            found.push_back(tabs->tabPosition(QString::fromLatin1(name)));
        return found;
    }

    // The first patient of the list opened, as a dietitian opens it.
    void openPatient() {
        ASSERT_FALSE(window->inRecordMode());
        ui::require<QTableView>(window.get(), QStringLiteral("BRPACIENTES"))->selectRow(0);
        ui::require<QPushButton>(window.get(), QStringLiteral("PBSIGUIENTE"))->click();
        ASSERT_TRUE(window->inRecordMode());
    }

    std::unique_ptr<EXPEDIENTE> window;
    ui::XTABCONTROL* tabs = nullptr;
};

TEST_F(RecallTabs, TheRecallTabsGoAndComeBackInTheirPlacesKeepingTheSelectedTab) {
    const std::vector<int> placed = positions();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1], placed[0] + 1);
    EXPECT_EQ(placed[2], placed[0] + 2);
    const int count = tabs->count();
    QWidget* selected = tabs->widget(placed[2] + 1);
    tabs->setCurrentWidget(selected);

    window->HIDERECORDATORIO();
    EXPECT_EQ(positions(), std::vector<int>({-1, -1, -1}));
    EXPECT_EQ(tabs->count(), count - 3);
    EXPECT_EQ(tabs->currentWidget(), selected);

    window->DISPRECORDATORIO();
    EXPECT_EQ(positions(), placed);
    EXPECT_EQ(tabs->count(), count);
    EXPECT_EQ(tabs->currentWidget(), selected);
    EXPECT_EQ(tabs->tabText(placed[2]), QStringLiteral("Recordatorio Fin de Semana"));

    window->DISPRECORDATORIO();  // nothing missing: nothing changes
    EXPECT_EQ(tabs->count(), count);
}

TEST_F(RecallTabs, AStoredRecallChosenInTheRecordWindowShowsItsLines) {
    RecordModel& model = window->model();
    openPatient();
    auto& section = dynamic_cast<RecallSection&>(*model.section("RECORDATORIO1"));
    section.page().DFECHA = testing::kRecallToday;
    section.setMeal(1, testing::mealRows({testing::recallLine(1, 1, "taza")}));
    section.page().LMODIFICADO = true;
    ASSERT_EQ(model.PBGUARDAR(testing::PatientFolderTest::neverAsked()).outcome,
              SaveOutcome::Saved);
    window->PBCANCELAR();
    openPatient();
    auto* page = ui::require<RECORDATORIO1>(window.get(), QStringLiteral("RECORDATORIO1"));
    tabs->setCurrentWidget(page);
    const BARRAYSERVER& lines = page->meal(1)->ODBALIMENTOS()->lines();
    EXPECT_EQ(lines.value(0, foodline::kCveIng - 1).toDouble(), 1);
    page->NUEVO();
    EXPECT_EQ(lines.value(0, foodline::kCveIng - 1).toDouble(), 0);
    page->TABLA();
    ASSERT_EQ(page->section().history().rowCount(), 1);
    EXPECT_TRUE(page->BRTABLA()->currentIndex().isValid());
    ui::require<QPushButton>(page, QStringLiteral("SELECCIONA"))->click();
    EXPECT_EQ(lines.value(0, foodline::kCveIng - 1).toDouble(), 1);
    EXPECT_EQ(lines.value(0, foodline::kPlatillo - 1).toString(), QStringLiteral("Leche"));
}

// The recalls, their summaries and the other diet pages of the next patient
// start at their top-left corner, wherever the patient before left them.
TEST_F(RecallTabs, ANewPatientsGridsStandAtTheirTopLeft) {
    // The folder has no equivalents table: the guide says so in a box, closed.
    testing::MessageBoxWatcher boxes;
    openPatient();
    const testing::GridsScrolled scrolled = testing::scrollEveryGrid(*tabs);
    ASSERT_TRUE(scrolled.right);
    window->PBCANCELAR();

    ui::require<QPushButton>(window.get(), QStringLiteral("NUEVO"))->click();

    ASSERT_TRUE(window->inRecordMode());
    testing::expectEveryGridAtTheTopLeft(*tabs, true);
}

}  // namespace
}  // namespace vitaplena
