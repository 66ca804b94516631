#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <utility>

#include <QPushButton>
#include <QTableView>

#include "controls/datesle.h"
#include "diet/windows/diet_page_makers.h"
#include "diet/windows/recordatorio1.h"
#include "diet/windows/recordet.h"
#include "foods/windows/food_line_grid.h"
#include "platform/ui/date_text.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/xtabcontrol.h"
#include "record/verifica.h"
#include "record/windows/expediente.h"
#include "tests/diet/recall_test_folder.h"
#include "tests/diet_windows/recall_page_fixture.h"
#include "tests/foods_windows/box_answers.h"
#include "tests/support/food_edits.h"
#include "tests/support/grid_corners.h"
#include "tests/support/leave_answers.h"
#include "tests/support/message_box_watcher.h"

namespace vitaplena {
namespace {

const char* const kRecallTabs[] = {"RECORDATORIO1", "RECORDATORIO2", "RECORDATORIO3"};

class RecallTabs : public testing::RecallFolderTest {
  protected:
    void SetUp() override {
        RecallFolderTest::SetUp();
        model_.reset();
        openWindow();
    }
    void openWindow() {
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

const QString kLeaveQuestion = QStringLiteral(
    "Hay cambios sin guardar en el expediente de Pérez. ¿Desea salir sin guardarlos?");
const xbase::Date kStoredRecall = testing::ymd(2013, 5, 2);
const xbase::Date kAnotherDay = testing::ymd(2013, 5, 10);

// "&Terminar" in the record of a patient whose day-1 recall holds typed
// lines, as a dietitian types them.
class RecallTerminar : public RecallTabs {
  protected:
    void SetUp() override {
        RecallTabs::SetUp();
        for (const PickFood& food : app_.lists.AINGREDS)
            app_.lists.ANOMBRESINGREDS.append(food.name);
        // A chosen food is read from its row in the shared foods tables.
        app_.servers.OBDINGREDS = testing::openTable(dir.path(), testing::kFoods);
        app_.servers.OBDPERSONAL = testing::openTable(dir.path(), "Personal.DBF");
        app_.lists.AUNIDADES = {QStringLiteral("g"), QStringLiteral("pieza"),
                                QStringLiteral("taza")};
    }

    RECORDATORIO1* recallPage() const {
        return ui::require<RECORDATORIO1>(window.get(), QStringLiteral("RECORDATORIO1"));
    }
    QVariant breakfast(int column) const {
        return recallPage()->meal(1)->ODBALIMENTOS()->lines().value(0, column);
    }

    // A new recall on the recall's tab, one breakfast line of Leche (measured
    // by the cup) typed into it; the boxes the typing shows are closed.
    void typeNewRecall(const QString& quantity, const QString& unit) {
        tabs->setCurrentWidget(recallPage());
        ui::require<QPushButton>(recallPage(), QStringLiteral("NUEVO"))->click();
        recallPage()->TRECORDET()->setCurrentIndex(0);
        const testing::MessageBoxWatcher told;
        FoodLineGrid& grid = *recallPage()->meal(1)->ODBALIMENTOS();
        const std::pair<int, QString> typed[] = {{testing::kLineName, QStringLiteral("Leche")},
                                                 {testing::kLineQuantity, quantity},
                                                 {testing::kLineUnit, unit}};
        for (const auto& [column, text] : typed) {
            // The name's list of foods, once shown, leaves the window inactive.
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            testing::typeIntoCell(grid, grid.lines().index(0, column), text);
            testing::acceptTypedCell();
        }
    }

    // A cup of Leche at breakfast of kStoredRecall, stored; the list shown.
    void storeRecall() {
        RecordModel& model = window->model();
        openPatient();
        auto& section = dynamic_cast<RecallSection&>(*model.section("RECORDATORIO1"));
        section.page().DFECHA = kStoredRecall;
        section.setMeal(1, testing::mealRows({testing::recallLine(1, 1, "taza")}));
        section.page().LMODIFICADO = true;
        ASSERT_EQ(model.PBGUARDAR(testing::PatientFolderTest::neverAsked()).outcome,
                  SaveOutcome::Saved);
        window->PBCANCELAR();
    }

    // The patient opened with its stored recall chosen on the recall's tab
    // and dated another day; another tab is current.
    void redateStoredRecall() {
        openPatient();
        tabs->setCurrentWidget(recallPage());
        ui::require<QPushButton>(recallPage(), QStringLiteral("SELECCIONA"))->click();
        ASSERT_EQ(breakfast(testing::kLineName).toString(), QStringLiteral("Leche"));
        ui::require<DATESLE1>(recallPage(), QStringLiteral("DFECHA"))
            ->setQDate(ui::toQDate(kAnotherDay));
        tabs->setCurrentIndex(0);
    }

    size_t storedLines() const {
        auto lines = testing::openTable(dir.path(), "RecordatDet.DBF");
        size_t count = 0;
        for (lines->goTop(); !lines->eof(); lines->skip())
            ++count;
        return count;
    }

    // After "Sí": the window is on the list with nothing left to save, and
    // closes without a question.
    void expectClosesWithoutAQuestion() {
        ASSERT_FALSE(window->inRecordMode());
        EXPECT_FALSE(window->model().hasUnsavedChanges());
        const testing::MessageBoxWatcher boxes;
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    }

    // After "Sí": the window closes without a question, and the patient
    // opened again in a new one shows what is stored of the recall.
    void expectLeftAsStored(size_t historyRows) {
        ASSERT_NO_FATAL_FAILURE(expectClosesWithoutAQuestion());
        openWindow();
        openPatient();
        EXPECT_EQ(recallPage()->section().history().rows().size(), historyRows);
        EXPECT_EQ(recallPage()->section().page().DFECHA,
                  historyRows == 0 ? testing::kRecallToday : kStoredRecall);
        EXPECT_EQ(breakfast(testing::kLineUnit).toString().trimmed(),
                  historyRows == 0 ? QString() : QStringLiteral("taza"));
    }
};

class RecallTerminarAnswered : public RecallTerminar,
                               public ::testing::WithParamInterface<testing::LeaveAnswer> {};

// A cup's food weighed in pieces cannot be weighed: the save "&Terminar"
// runs is refused, and the typed line is given up only on a "Sí".
TEST_P(RecallTerminarAnswered, ARefusedRecallIsLeftOnlyWhenTheUserSaysSo) {
    const testing::LeaveAnswer& c = GetParam();
    openPatient();
    typeNewRecall(QStringLiteral("1"), QStringLiteral("pieza"));
    tabs->setCurrentIndex(0);
    {
        testing::BoxAnswers boxes({QMessageBox::AcceptRole, c.answer});
        window->PBCANCELAR();
        ASSERT_EQ(boxes.seen().size(), 2u) << boxes.texts().join(u'|').toStdString();
        EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("PIEZA")));
        EXPECT_TRUE(boxes.texts()[0].endsWith(QStringLiteral("No se guardó ningún cambio.")));
        EXPECT_EQ(boxes.texts()[1], kLeaveQuestion);
        EXPECT_TRUE(boxes.seen()[1].noByDefault);
    }
    EXPECT_EQ(storedLines(), 0u);
    if (c.leaves) return expectLeftAsStored(0);
    EXPECT_TRUE(window->inRecordMode());
    EXPECT_EQ(tabs->currentWidget(), recallPage());
    EXPECT_EQ(breakfast(testing::kLineName).toString(), QStringLiteral("Leche"));
    EXPECT_EQ(breakfast(testing::kLineUnit).toString().trimmed(), QStringLiteral("pieza"));
    EXPECT_TRUE(recallPage()->LMODIFICADO());
}

// A stored recall dated another day whose question is answered "No" is not
// saved, and is given up only on a "Sí".
TEST_P(RecallTerminarAnswered, ARecallWhoseNewDateIsDeclinedIsLeftOnlyWhenTheUserSaysSo) {
    const testing::LeaveAnswer& c = GetParam();
    storeRecall();
    redateStoredRecall();
    const QString caption = *recallPage()->section().verifyCaption();
    {
        testing::BoxAnswers boxes({QMessageBox::NoRole, c.answer});
        window->PBCANCELAR();
        EXPECT_EQ(boxes.texts(),
                  QStringList({verificaQuestion(caption, kAnotherDay), kLeaveQuestion}));
    }
    // "No" keeps the patient with its one stored recall listed; "Sí" keeps
    // no patient loaded, and the recall is found stored when opened again.
    EXPECT_EQ(recallPage()->section().history().rows().size(), c.leaves ? 0u : 1u);
    if (c.leaves) return expectLeftAsStored(1);
    EXPECT_TRUE(window->inRecordMode());
    EXPECT_EQ(tabs->currentWidget(), recallPage());
    EXPECT_EQ(recallPage()->DFECHA(), kAnotherDay);
    EXPECT_EQ(breakfast(testing::kLineName).toString(), QStringLiteral("Leche"));
    EXPECT_TRUE(recallPage()->LMODIFICADO());
}

INSTANTIATE_TEST_SUITE_P(Answers, RecallTerminarAnswered,
                         ::testing::ValuesIn(testing::kLeaveAnswers),
                         [](const ::testing::TestParamInfo<testing::LeaveAnswer>& asked) {
                             return std::string(asked.param.what);
                         });

// The stored recall's food weighs its cup otherwise since: opening the
// patient weighs the line anew and marks the recall modified. "&Terminar"
// answered "Sí" leaves nothing of the patient to save, so the window closes
// without a question; the patient opened again is weighed anew as before.
TEST_F(RecallTerminar, ARecallWeighedAnewAndLeftWithSiIsNotAskedAboutOnClosing) {
    storeRecall();
    testing::remeasureFood(*testing::openTable(dir.path(), testing::kFoods), 1, "taza", 250, 1);
    redateStoredRecall();
    ASSERT_EQ(breakfast(testing::kLineNet).toDouble(), 250);
    const QString caption = *recallPage()->section().verifyCaption();
    {
        testing::BoxAnswers boxes({QMessageBox::NoRole, QMessageBox::YesRole});
        window->PBCANCELAR();
        EXPECT_EQ(boxes.texts(),
                  QStringList({verificaQuestion(caption, kAnotherDay), kLeaveQuestion}));
    }
    ASSERT_NO_FATAL_FAILURE(expectClosesWithoutAQuestion());
    openWindow();
    openPatient();
    EXPECT_EQ(breakfast(testing::kLineNet).toDouble(), 250);
    EXPECT_TRUE(recallPage()->LMODIFICADO());
    EXPECT_TRUE(window->model().hasUnsavedChanges());
}

TEST_F(RecallTerminar, ASaveThatStoresEverythingGoesToTheListWithoutAQuestion) {
    openPatient();
    typeNewRecall(QStringLiteral("1"), QStringLiteral("taza"));
    const testing::MessageBoxWatcher boxes;
    window->PBCANCELAR();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(window->inRecordMode());
    EXPECT_FALSE(window->model().hasUnsavedChanges());
    EXPECT_EQ(storedLines(), 1u);
}

}  // namespace
}  // namespace vitaplena
