/*
 * Drives the diet record's recall page through its fixture. Food lines typed into a meal's grid
 * are weighed into grams and summed into the summary grid. They are then saved to the recall
 * tables and read back when the page is reopened. The helpers enter, typeInto and cell address a
 * meal by its number from 1, a line from 0 and a column constant. summaryCell reads the summary
 * grid, which has one row per meal from 0, then the totals row and the "% IDR" row. Refusals and
 * failures are read from a MessageBoxWatcher made just before the step whose box is checked, since
 * it only sees boxes shown while it lives. Print tests call PIMPRIME or PVISTAPREVIA and check
 * what the print says, stores and leaves modified.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "controls/button_mnemonics.h"
#include "diet/recall_rows.h"
#include "diet/recall_section.h"
#include "diet/windows/recall_print.h"
#include "foods/nutrient_summary.h"
#include "platform/report/report_preview.h"
#include "platform/ui/layout_builder.h"
#include "record/record_error.h"
#include "store/shared_lists.h"
#include "tests/diet_windows/recall_page_fixture.h"
#include "tests/record/patient_deleted_elsewhere.h"
#include "tests/support/food_edits.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/quick_typing.h"
#include "tests/support/refused_quantities.h"
#include "tests/support/unit_columns.h"

namespace vitaplena {
namespace {

using testing::kLineKey;
using testing::kLineName;
using testing::kLineNet;
using testing::kLineQuantity;
using testing::kLineUnit;
using testing::kPatient;
using testing::MessageBoxWatcher;
using testing::RecallPageTest;

// Summary column read as energy: one 240 g cup of Leche reads 144 here, so Leche counts 60 kcal
// per 100 g.
constexpr int kEnergy = 1;
// Summary row of the day's totals, after rows 0 to 4 for the five meals; row 6 carries the "% IDR"
// label.
constexpr int kTotalRow = 5;
// Tab index of the summary, after the five meal tabs, whose indexes are the meal numbers less one.
constexpr int kSummaryTab = 5;

// Two cups of Leche weigh 2 × 240 = 480 g, and the Pan in "g" weighs exactly its 45. After the
// save, a fresh page must bring back each line's name, key, unit and grams, keep kRecallLines rows
// in the grid, and open unmodified.
TEST_F(RecallPageTest, ARecallTypedThroughTheGridIsSavedAndReloaded) {
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    enter(1, 0, kLineQuantity, QStringLiteral("2"));
    enter(1, 1, kLineName, QStringLiteral("Pan"));
    enter(1, 1, kLineQuantity, QStringLiteral("45"));
    enter(1, 1, kLineUnit, QStringLiteral("g"));
    EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), 480);
    EXPECT_EQ(cell(1, 1, kLineNet).toDouble(), 45);
    EXPECT_TRUE(page_->LMODIFICADO());
    ASSERT_EQ(guardar().outcome, SaveOutcome::Saved);

    reopenPage();
    EXPECT_EQ(page_->DFECHA(), testing::kRecallToday);
    EXPECT_EQ(cell(1, 0, kLineName).toString(), QStringLiteral("Leche"));
    EXPECT_EQ(cell(1, 0, kLineKey).toDouble(), 1);
    EXPECT_EQ(cell(1, 0, kLineQuantity).toDouble(), 2);
    EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), 480);
    EXPECT_EQ(cell(1, 1, kLineName).toString(), QStringLiteral("Pan"));
    EXPECT_EQ(cell(1, 1, kLineUnit).toString().trimmed(), QStringLiteral("g"));
    EXPECT_EQ(cell(1, 1, kLineNet).toDouble(), 45);
    EXPECT_EQ(grid(1).lines().rowCount(), kRecallLines);
    EXPECT_FALSE(page_->LMODIFICADO());
}

// The unit cell reached with Tab from the quantity opens on the line's unit,
// and Enter keeps it: the line is weighed, saved and reloaded in it, not in
// the first unit of the list.
TEST_F(RecallPageTest, EnterInTheUnitCellReachedWithTabKeepsTheUnitShown) {
    enter(1, 0, kLineName, QStringLiteral("Pan"));
    typeInto(1, 0, kLineQuantity, QStringLiteral("3"));
    // tabToNextCell returns what the unit cell shows when it opens, Pan's own unit, which
    // acceptTypedCell then accepts unchanged.
    EXPECT_EQ(testing::tabToNextCell(), QStringLiteral("pieza"));
    testing::acceptTypedCell();
    EXPECT_EQ(cell(1, 0, kLineUnit).toString().trimmed(), QStringLiteral("pieza"));
    // Three pieces at 30 g each: 90 g.
    EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), 90);
    ASSERT_EQ(guardar().outcome, SaveOutcome::Saved);

    reopenPage();
    EXPECT_EQ(cell(1, 0, kLineUnit).toString().trimmed(), QStringLiteral("pieza"));
    EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), 90);
}

// The grams of the stored recall line of food key.
double storedGrams(const std::string& dir, double key) {
    // Scans the table from its top and returns the PesoNeto of the first row whose CLAVE matches;
    // with no match it records a non-fatal failure and returns -1, so the caller's comparison
    // fails too.
    auto lines = testing::openTable(dir, "RecordatDet.DBF");
    for (lines->goTop(); !lines->eof(); lines->skip())
        if (lines->getNumber("CLAVE") == key) return lines->getNumber("PesoNeto");
    ADD_FAILURE() << "no stored line of " << key;
    return -1;
}

// A recall of a cup of Leche (240 g) and a Pan (30 g) stored; then the
// pick-list left out of date (the Pan lighter, the Leche left out) and,
// case after case, a food edited in the foods table without the pick-list
// built again, and the patient opened. The lines show the grams their foods'
// rows weigh now, named from those rows; a recall whose grams changed opens
// modified, and the save a print makes first stores those grams.
TEST_F(RecallPageTest, AStoredRecallOpensWithTheGramsOfItsFoodsRowsAndModifiedWhenTheyChanged) {
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    enter(1, 0, kLineQuantity, QStringLiteral("1"));
    enter(1, 1, kLineName, QStringLiteral("Pan"));
    enter(1, 1, kLineQuantity, QStringLiteral("1"));
    ASSERT_EQ(guardar().outcome, SaveOutcome::Saved);
    // The data folder is the test's own folder, the one whose foods table remeasure and removeFood
    // edit below.
    app_.dataFolder = dir.path();
    // With the pick-list stale, a line weighed from it would show the Pan at 20 g or miss the
    // Leche; the expected grams only hold if the foods table is read.
    std::vector<PickFood>& pickList = app_.lists.AINGREDS;
    std::erase_if(pickList, [](const PickFood& food) { return food.key == 1; });
    for (PickFood& food : pickList)
        if (food.key == 2) food.unitWeight = 20;
    // Returns a deferred edit of food key in the foods table: unit weighs weight grams, of which
    // fraction counts. For example, remeasure(2, "pieza", 30, 0.5) makes a piece of Pan 15 g.
    const auto remeasure = [this](double key, const char* unit, double weight, double fraction) {
        return [=, this] {
            testing::remeasureFood(*testing::openTable(dir.path(), testing::kFoods), key, unit,
                                   weight, fraction);
        };
    };
    // The cases run in order and build on each other. Each edit stays in the foods table and each
    // save stays in RecordatDet.DBF, so the Leche keeps its 250 g in every later case.
    const struct {
        const char* what;
        std::function<void()> edit;
        double leche, pan;
        const char* lecheName;
        bool modified;
    } cases[] = {
        {"foods as stored", [] {}, 240, 30, "Leche", false},
        {"the Leche's cup now 250 g", remeasure(1, "taza", 250, 1), 250, 30, "Leche", true},
        {"half a Pan edible", remeasure(2, "pieza", 30, 0.5), 250, 15, "Leche", true},
        {"the Leche removed: its line keeps its grams",
         [this] { testing::removeFood(*testing::openTable(dir.path(), testing::kFoods), 1); }, 250,
         15, "No Encontrado", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        // Reopening reads the stored lines and weighs them against the foods table as it is now.
        reopenPage();
        EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), c.leche);
        EXPECT_EQ(cell(1, 1, kLineNet).toDouble(), c.pan);
        EXPECT_EQ(cell(1, 0, kLineQuantity).toDouble(), 1);
        EXPECT_EQ(cell(1, 0, kLineUnit).toString().trimmed(), QStringLiteral("taza"));
        EXPECT_EQ(cell(1, 0, kLineName).toString().trimmed(), QString::fromUtf8(c.lecheName));
        EXPECT_EQ(cell(1, 1, kLineName).toString().trimmed(), QStringLiteral("Pan"));
        ASSERT_EQ(page_->LMODIFICADO(), c.modified);
        EXPECT_EQ(model_->hasUnsavedChanges(), c.modified);
        const SaveResult saved =
            model_->savePage("RECORDATORIO1", testing::PatientFolderTest::neverAsked());
        // A recall opened unchanged has nothing to save, yet storedGrams still finds the grams an
        // earlier case saved: after the Leche is removed, its line still holds the 250 g stored by
        // the second case.
        EXPECT_EQ(saved.outcome, c.modified ? SaveOutcome::Saved : SaveOutcome::NothingToSave);
        EXPECT_EQ(storedGrams(dir.path(), 1), c.leche);
        EXPECT_EQ(storedGrams(dir.path(), 2), c.pan);
    }
}

// NUEVO empties the grid and TABLA shows the history. SELECCIONA then loads the history's single
// row back into the grids and recomputes the summary, where one cup of Leche is 144 kcal, without
// marking the page modified.
TEST_F(RecallPageTest, AHistoryRowChosenShowsItsRecallInTheGridsAndSummary) {
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    enter(1, 0, kLineQuantity, QStringLiteral("1"));
    ASSERT_EQ(guardar().outcome, SaveOutcome::Saved);
    page_->NUEVO();
    EXPECT_EQ(cell(1, 0, kLineKey).toDouble(), 0);
    page_->TABLA();
    ASSERT_EQ(page_->section().history().rowCount(), 1);
    page_->SELECCIONA();
    EXPECT_EQ(cell(1, 0, kLineName).toString(), QStringLiteral("Leche"));
    EXPECT_EQ(cell(1, 0, kLineQuantity).toDouble(), 1);
    EXPECT_EQ(summaryCell(0, kEnergy).toDouble(), 144);
    EXPECT_FALSE(page_->LMODIFICADO());
}

// "&Nuevo" pressed by its letter from the history, a food's name typed at
// once: the first food cell of "Desayuno" takes it, not the meal tabs nor
// the date, which is today's already.
TEST_F(RecallPageTest, AfterNuevoByItsLetterTheFirstFoodCellTakesWhatIsTyped) {
    const ButtonMnemonicsActAtOnce mnemonics(nullptr);
    // The page within the record window, which stays active while the page
    // switches its view.
    QWidget record;
    // Key events sent by QTest only reach a widget inside the active window, so the page needs a
    // shown, active parent.
    page_->setParent(&record);
    record.resize(page_->size());
    record.show();
    page_->show();
    QApplication::setActiveWindow(&record);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&record));
    page_->TABLA();
    // Starting on the third meal tab means a return to index 0 can only come from Nuevo.
    page_->TRECORDET()->setCurrentIndex(2);
    ui::require(page_.get(), QStringLiteral("BRTABLA"))->setFocus();
    // Alt and 'n' fire the button whose mnemonic is n, and the food's name is typed straight
    // after, with no wait for focus.
    testing::altThenType('n', QStringLiteral("Leche"));
    testing::acceptTypedCell();
    EXPECT_EQ(page_->TRECORDET()->currentIndex(), 0);
    EXPECT_EQ(cell(1, 0, kLineName).toString(), QStringLiteral("Leche"));
    // A QWidget deletes its children, so the page is detached before record is destroyed at the
    // end of this scope.
    page_->setParent(nullptr);  // the fixture's to delete
}

TEST_F(RecallPageTest, AnAcceptedCellComputesTheSummary) {
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    EXPECT_EQ(summaryCell(0, kEnergy).toDouble(), 0);  // no quantity yet
    enter(1, 0, kLineQuantity, QStringLiteral("1"));
    EXPECT_EQ(summaryCell(0, kEnergy).toDouble(), 144);  // a cup, 240 g at 60 kcal
    enter(3, 0, kLineName, QStringLiteral("Pan"));
    enter(3, 0, kLineQuantity, QStringLiteral("2"));
    // Two 30 g pieces of Pan, 60 g, give 150 kcal in row 2, the row of meal 3.
    EXPECT_EQ(summaryCell(2, kEnergy).toDouble(), 150);
    // 144 for breakfast plus 150 for meal 3.
    EXPECT_EQ(summaryCell(kTotalRow, kEnergy).toDouble(), 294);
    EXPECT_EQ(summaryCell(6, 0).toString(), QStringLiteral("% IDR"));
}

TEST_F(RecallPageTest, TheWidestUnitReadsWholeInBothUnitColumnsOfEveryMeal) {
    // The page is built again so its unit columns are sized from a list holding the longer unit.
    app_.lists.AUNIDADES << QStringLiteral("cucharadita");
    makePage();
    page_->NUEVO();
    // Meals 1 and 5 are the first and last meal tabs.
    for (const int meal : {1, 5}) {
        SCOPED_TRACE(meal);
        page_->TRECORDET()->setCurrentIndex(meal - 1);
        // The foodline column constants count from 1, hence the minus one for the grid's index.
        testing::expectUnitColumnsHoldTheWidestUnit(grid(meal), kLineUnit, foodline::kUnidadb - 1);
    }
}

TEST_F(RecallPageTest, AQuantityNegativeTooSmallTooLargeOrNonNumericIsRefusedAndTheLineKeepsIt) {
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    enter(1, 0, kLineQuantity, QStringLiteral("1"));
    // The first lambda types each refused quantity; the second checks the line still holds 1 cup,
    // 240 g and 144 kcal.
    testing::expectQuantitiesRefused(
        [this](const QString& typed) { enter(1, 0, kLineQuantity, typed); },
        [this] {
            EXPECT_EQ(cell(1, 0, kLineQuantity).toDouble(), 1);
            EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), 240);
            EXPECT_EQ(summaryCell(0, kEnergy).toDouble(), 144);
        });
    // A fraction is accepted: half a cup is 120 g and 72 kcal.
    enter(1, 0, kLineQuantity, QStringLiteral("1/2"));
    EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), 120);
    EXPECT_EQ(summaryCell(0, kEnergy).toDouble(), 72);
    // In grams the largest quantity the cell holds also fits as grams, so the net equals the
    // quantity.
    enter(1, 0, kLineUnit, QStringLiteral("g"));
    enter(1, 0, kLineQuantity, testing::kLargestQuantity);
    EXPECT_DOUBLE_EQ(cell(1, 0, kLineQuantity).toDouble(), 9999.999);
    EXPECT_DOUBLE_EQ(cell(1, 0, kLineNet).toDouble(), 9999.999);
}

// A quantity the cell holds whose grams the line cannot: in cups, and far
// sooner in kilograms.
TEST_F(RecallPageTest, AQuantityWhoseGramsAreTooWideIsRefusedWithTheLargestInItsUnit) {
    enter(1, 0, kLineName, QStringLiteral("Leche"));  // 240 g a taza
    enter(1, 0, kLineQuantity, QStringLiteral("1"));
    const struct {
        const char* unit;
        const char* typed;
        const char* largest;
        double net;  // the line's grams, kept
    } cases[] = {{"taza", "9999.999", "4166.666", 240}, {"Kg", "5000", "999.999", 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        // Each case first goes back to quantity 1, so the following unit change is itself
        // accepted.
        enter(1, 0, kLineQuantity, QStringLiteral("1"));
        enter(1, 0, kLineUnit, QString::fromLatin1(c.unit));
        MessageBoxWatcher boxes;
        enter(1, 0, kLineQuantity, QString::fromLatin1(c.typed));
        // The box shows only once the event loop runs, so the watcher is read after a wait.
        QTest::qWait(30);
        EXPECT_EQ(boxes.texts(), QStringList{FoodLineGrid::tooManyGramsMessage(
                                     QString::fromLatin1(c.typed), QString::fromLatin1(c.unit),
                                     QString::fromLatin1(c.largest))});
        EXPECT_EQ(cell(1, 0, kLineQuantity).toDouble(), 1);
        EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), c.net);
    }
    // The largest Kg offered, 999.999, is accepted as 999999 g.
    enter(1, 0, kLineQuantity, QStringLiteral("999.999"));
    EXPECT_DOUBLE_EQ(cell(1, 0, kLineNet).toDouble(), 999999);
}

// A unit the line's quantity would weigh too much in is refused in its cell
// as that quantity would be.
TEST_F(RecallPageTest, AUnitInWhichTheQuantityWeighsTooMuchIsRefusedAndTheLineKeepsItsOwn) {
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    enter(1, 0, kLineUnit, QStringLiteral("g"));
    enter(1, 0, kLineQuantity, QStringLiteral("5000"));
    MessageBoxWatcher boxes;
    // 5000 g moved to Kg would be 5000 Kg, past 999.999, so the unit is refused. The message shows
    // the quantity with three decimals, and the line stays in grams.
    enter(1, 0, kLineUnit, QStringLiteral("Kg"));
    QTest::qWait(30);
    EXPECT_EQ(boxes.texts(),
              QStringList{FoodLineGrid::tooManyGramsMessage(
                  QStringLiteral("5000.000"), QStringLiteral("Kg"), QStringLiteral("999.999"))});
    EXPECT_EQ(cell(1, 0, kLineUnit).toString().trimmed(), QStringLiteral("g"));
    EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), 5000);
}

TEST_F(RecallPageTest, ShowingResumenComputesWhatTheMealsHoldAndShowsThePrintButtons) {
    auto* preview = ui::require<QPushButton>(page_.get(), QStringLiteral("PVISTAPREVIA"));
    auto* print = ui::require<QPushButton>(page_.get(), QStringLiteral("PIMPRIME"));
    // The print buttons are hidden while a meal tab shows.
    EXPECT_FALSE(preview->isVisible());
    // Lines put in without an accepted cell: only a computation shows them.
    page_->recall().setMeal(2, testing::mealRows({testing::recallLine(2, 1, "pieza")}));
    // USE hands the grid the meal's rows directly, skipping the accepted-cell step that would
    // compute the summary.
    grid(2).lines().USE(page_->recall().meal(2));
    EXPECT_EQ(summaryCell(1, kEnergy).toDouble(), 0);
    page_->TRECORDET()->setCurrentIndex(kSummaryTab);
    // Showing the summary tab computes it: one 30 g piece of Pan is 75 kcal in meal 2's row.
    EXPECT_EQ(summaryCell(1, kEnergy).toDouble(), 75);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(print->isVisible());
    page_->TRECORDET()->setCurrentIndex(0);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(print->isVisible());
}

TEST_F(RecallPageTest, TheSameFailureIsToldOnceAndAnotherOneAgain) {
    // Leche has no weight in "pieza", so weighing breakfast fails. The quantity change and the
    // move to the summary fail the same way and add no second box.
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    MessageBoxWatcher boxes;
    enter(1, 0, kLineUnit, QStringLiteral("pieza"));  // a cup's food weighed in pieces
    QTest::qWait(30);
    enter(1, 0, kLineQuantity, QStringLiteral("3"));
    QTest::qWait(30);
    page_->TRECORDET()->setCurrentIndex(kSummaryTab);
    QTest::qWait(30);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("PIEZA")))
        << boxes.texts().front().toStdString();
    // Pan in "rebanada" fails in meal 2 while breakfast's failure still stands, so nothing new is
    // told.
    enter(2, 0, kLineName, QStringLiteral("Pan"));
    enter(2, 0, kLineQuantity, QStringLiteral("1"));
    enter(2, 0, kLineUnit, QStringLiteral("rebanada"));
    QTest::qWait(30);
    EXPECT_EQ(boxes.texts().size(), 1);  // the first failing meal's is still the one told
    // Fixing breakfast in grams leaves meal 2's failure as the one to tell, and its message names
    // the unit.
    enter(1, 0, kLineUnit, QStringLiteral("g"));
    QTest::qWait(30);
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts().back().contains(QStringLiteral("REBANADA")));
}

TEST_F(RecallPageTest, AMealThatCannotBeWeighedLeavesNoFiguresOfItsOwnOrOfTheTotals) {
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    enter(1, 0, kLineQuantity, QStringLiteral("1"));
    enter(3, 0, kLineName, QStringLiteral("Pan"));
    enter(3, 0, kLineQuantity, QStringLiteral("2"));
    ASSERT_EQ(summaryCell(kTotalRow, kEnergy).toDouble(), 294);
    MessageBoxWatcher boxes;
    // Pan has no weight in "lata", so meal 3 cannot be weighed; the message ends with the food and
    // the meal's name.
    enter(3, 0, kLineUnit, QStringLiteral("lata"));
    QTest::qWait(30);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().endsWith(QStringLiteral("Alimento: Pan (Comida)")))
        << boxes.texts().front().toStdString();
    EXPECT_EQ(summaryCell(0, kEnergy).toDouble(), 144);
    // Meal 3's row, the totals row and the "% IDR" row keep their labels in column 0 but lose
    // their figures; breakfast keeps its 144.
    for (const int blank : {2, kTotalRow, 6}) {
        EXPECT_FALSE(summaryCell(blank, 0).toString().isEmpty()) << blank;
        EXPECT_EQ(summaryCell(blank, kEnergy).toString(), QString()) << blank;
    }
    // Back in pieces, meal 3 and the totals come back: 150 and 294.
    enter(3, 0, kLineUnit, QStringLiteral("pieza"));
    EXPECT_EQ(summaryCell(2, kEnergy).toDouble(), 150);
    EXPECT_EQ(summaryCell(kTotalRow, kEnergy).toDouble(), 294);
}

TEST_F(RecallPageTest, AnEditSurvivesATabChangeAndAGuardarDuringTheEdit) {
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    // typeInto types without accepting, so the tab change must take in the pending quantity: 2
    // cups, 480 g.
    typeInto(1, 0, kLineQuantity, QStringLiteral("2"));
    page_->TRECORDET()->setCurrentIndex(2);
    EXPECT_EQ(cell(1, 0, kLineQuantity).toDouble(), 2);
    EXPECT_EQ(cell(1, 0, kLineNet).toDouble(), 480);
    enter(3, 0, kLineName, QStringLiteral("Pan"));
    typeInto(3, 0, kLineQuantity, QStringLiteral("3"));
    // The save must also take in the pending 3 pieces of Pan, 90 g, both in the page's recall and
    // on disk.
    ASSERT_EQ(guardar().outcome, SaveOutcome::Saved);
    EXPECT_EQ(page_->recall().meal(3).front().at(kLineQuantity).toDouble(), 3);
    EXPECT_EQ(page_->recall().meal(3).front().at(kLineNet).toDouble(), 90);
    // A fresh model reads the patient back from the tables, so the quantities checked after it are
    // the stored ones.
    openModel();
    ASSERT_TRUE(model_->selectPatient(kPatient));
    EXPECT_EQ(recall(1).meal(3).front().at(kLineQuantity).toDouble(), 3);
    EXPECT_EQ(recall(1).meal(1).front().at(kLineQuantity).toDouble(), 2);
}

TEST_F(RecallPageTest, PrintingForAPatientNeverSavedSaysSoAndStoresNothing) {
    // Patient number 0 stands for a record never saved.
    model_->record().NNUMPAC = 0;
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    MessageBoxWatcher boxes;
    page_->PIMPRIME();
    QTest::qWait(30);
    EXPECT_EQ(boxes.texts(), QStringList{recallUnsavedPatientMessage()});
    // The context is taken while the number is still 0, and the fixture's patient number is
    // restored afterwards.
    SectionContext context = model_->sectionContext();
    model_->record().NNUMPAC = kPatient;
    EXPECT_FALSE(page_->recall().isStored(context, testing::kRecallToday));
    EXPECT_TRUE(page_->LMODIFICADO());
}

TEST_F(RecallPageTest, ARecallNeverStoredAndUnchangedIsNotPrinted) {
    // With the report present, a new recall with nothing typed is refused by the not-stored check.
    // Its message names the page title and the date.
    shipReport();
    MessageBoxWatcher boxes;
    page_->PIMPRIME();
    QTest::qWait(30);
    EXPECT_EQ(boxes.texts(), QStringList{recallNotStoredMessage(
                                 QStringLiteral("Recordatorio Día 1"), testing::kRecallToday)});
}

TEST_F(RecallPageTest, AMissingReportDefinitionStoresNothing) {
    // Without shipReport the test folder holds no Recordatorios.RPT. The missing report is found
    // before any save, so the recall stays unstored and modified.
    app_.dataFolder = dir.path();
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    enter(1, 0, kLineQuantity, QStringLiteral("1"));
    MessageBoxWatcher boxes;
    page_->PIMPRIME();
    QTest::qWait(30);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("Recordatorios.RPT")))
        << boxes.texts().front().toStdString();
    SectionContext context = model_->sectionContext();
    EXPECT_FALSE(page_->recall().isStored(context, testing::kRecallToday));
    EXPECT_TRUE(page_->LMODIFICADO());
}

// A print of a patient another station deleted says that nothing was
// printed, with the icon every print of the record tells its stop with.
TEST_F(RecallPageTest, APrintOfAPatientDeletedElsewhereSaysNothingWasPrinted) {
    shipReport();
    enter(1, 0, kLineName, QStringLiteral("Leche"));
    // The patient is deleted through the tables as another station would do it, behind this page's
    // back.
    ASSERT_NO_FATAL_FAILURE(
        testing::deleteAtAnotherStation(dir.path(), kPatient, testing::kRecallToday));
    MessageBoxWatcher boxes;
    page_->PIMPRIME();
    QTest::qWait(30);
    EXPECT_EQ(boxes.texts(), QStringList{patientDeletedPrintMessage()});
    EXPECT_EQ(boxes.icons(), QList<QMessageBox::Icon>{QMessageBox::Information});
    EXPECT_TRUE(page_->LMODIFICADO());
}

// A print whose save finds a row of the recall held by another station says
// the print's words, the recall left as typed and unprinted.
TEST_F(RecallPageTest, APrintOverARowHeldElsewhereSaysNothingWasPrinted) {
    // Each case locks one stored row, the recall's own row or its first line's row, through a
    // second handle, as another station would.
    struct Case {
        const char* file;
        std::string key;
    };
    const xbase::Date today = testing::kRecallToday;
    const Case cases[] = {{"Recordatorio.DBF", recallKey(kPatient, today, 1, 1)},
                          {"RecordatDet.DBF", recallLineKey(kPatient, today, 1, 1, 1)}};
    shipReport();
    fill(1, today, {{1, testing::mealRows({testing::recallLine(1, 1, "taza")})}});
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    // Loads the saved recall back into the page's grids so its quantity can be typed over.
    page_->showValues(page_->recall().page());
    page_->INICIAPLATILLOS();
    enter(1, 0, kLineQuantity, QStringLiteral("2"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto other = station(c.file);
        ASSERT_TRUE(other->seek(xbase::Value::character(c.key)));
        ASSERT_TRUE(other->lockRecord());
        MessageBoxWatcher boxes;
        page_->PIMPRIME();
        QTest::qWait(30);
        EXPECT_EQ(boxes.texts(), QStringList{printInUseMessage()});
        EXPECT_EQ(boxes.icons(), QList<QMessageBox::Icon>{QMessageBox::Information});
        EXPECT_TRUE(page_->LMODIFICADO());
        auto lines = station("RecordatDet.DBF");
        ASSERT_TRUE(lines->seek(xbase::Value::character(recallLineKey(kPatient, today, 1, 1, 1))));
        // The save stopped, so the stored line still holds quantity 1 even though 2 was typed.
        EXPECT_EQ(lines->getNumber("CANTIDAD"), 1);
    }
}

TEST_F(RecallPageTest, ASaveDeclinedWhenPrintingPrintsNothing) {
    shipReport();
    const xbase::Date stored = testing::ymd(2013, 5, 1);
    const xbase::Date moved = testing::ymd(2013, 5, 2);
    fill(1, stored, {{1, testing::mealRows({testing::recallLine(1, 1, "taza")})}});
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    // Moving the date off the stored day makes the print's save ask before storing.
    page_->recall().page().DFECHA = moved;
    page_->showValues(page_->recall().page());
    page_->INICIAPLATILLOS();
    enter(1, 0, kLineQuantity, QStringLiteral("2"));
    MessageBoxWatcher boxes;  // answers the question No
    page_->PIMPRIME();
    QTest::qWait(30);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().startsWith(QStringLiteral("¿Desea guardar")));
    SectionContext context = model_->sectionContext();
    // Answered No: nothing is stored for the new day, and the page stays modified.
    EXPECT_FALSE(page_->recall().isStored(context, moved));
    EXPECT_TRUE(page_->LMODIFICADO());
}

// Answers what a print opens while it lives: a message closed with its text
// kept, a preview closed and counted.
class PrintDialogs {
  public:
    // The timer only fires while an event loop runs, including inside a modal dialog's own loop.
    // That is how a box opened by a print gets answered.
    PrintDialogs() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(5);
    }
    const QStringList& texts() const { return texts_; }
    int previews() const { return previews_; }

  private:
    // A preview is rejected and counted; a shown message box has its text kept and is then closed
    // with result 0, whatever buttons it has.
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* preview = qobject_cast<report::ReportPreview*>(modal)) {
            ++previews_;
            preview->reject();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Nothing to do when no modal widget is up, or when it is not a message box that is
        // showing.
        if (box == nullptr || !box->isVisible()) return;
        texts_ << box->text();
        box->done(0);
    }

    QTimer timer_;
    QStringList texts_;
    int previews_ = 0;
};

// A recall stored with a cup of milk at breakfast and two pieces of bread at
// dinner, one line's unit then altered in "RecordatDet.DBF" by another
// program, and opened again unchanged: its print reads the summary of the
// lines.
struct StoredLineCase {
    const char* name;
    int record;        // the line altered: 1 the milk, 2 the bread; 0 none
    const char* unit;  // its unit now
    // The food's own unit, as the expected error names it.
    const char* ownUnit;
    const char* food;
    // Name of the meal the expected error names.
    const char* meal;
};

class RecallPrintTest : public RecallPageTest,
                        public ::testing::WithParamInterface<StoredLineCase> {};

TEST_P(RecallPrintTest, APrintOfAStoredRecallWhoseLineCannotBeWeighedIsRefused) {
    const StoredLineCase& c = GetParam();
    shipReport();
    const xbase::Date date = testing::ymd(2013, 5, 1);
    fill(1, date,
         {{1, testing::mealRows({testing::recallLine(1, 1, "taza")})},
          {5, testing::mealRows({testing::recallLine(2, 2, "pieza")})}});
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    if (c.record != 0) {
        auto lines = station("RecordatDet.DBF");
        // Rows are numbered from 1 in the order the save wrote them.
        lines->goTo(static_cast<uint32_t>(c.record));
        lines->lockRecord();
        lines->putString("UNIDAD", c.unit);
        // Weighed as the grams such a unit weighs, so the recall opens as
        // stored, unmodified.
        lines->putNumber("PesoNeto", 0);
        lines->commit();
        lines->unlockAll();
    }
    reopenPage();
    ASSERT_FALSE(page_->LMODIFICADO());

    PrintDialogs dialogs;
    // Showing the summary computes it, which tells a failing line's error the first time.
    page_->TRECORDET()->setCurrentIndex(kSummaryTab);
    QTest::qWait(30);
    page_->PVISTAPREVIA();
    QTest::qWait(30);

    if (c.record == 0) {
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        // The sound recall opens exactly one preview with no message, and totals 144 + 150 = 294.
        EXPECT_EQ(dialogs.previews(), 1);
        EXPECT_EQ(summaryCell(kTotalRow, kEnergy).toDouble(), 294);
    } else {
        const QString told =
            UnitWeightError(QString::fromLatin1(c.unit), QString::fromLatin1(c.ownUnit),
                            QString::fromLatin1(c.food))
                .inMeal(QString::fromLatin1(c.meal))
                .message();
        // Told when "Resumen" showed it, and again by the print it refuses.
        EXPECT_EQ(dialogs.texts(), QStringList({told, told}));
        EXPECT_EQ(dialogs.previews(), 0);
        EXPECT_EQ(summaryCell(kTotalRow, kEnergy).toString(), QString());
    }
    // Neither the print nor its refusal marks the recall modified.
    EXPECT_FALSE(page_->LMODIFICADO());
}

INSTANTIATE_TEST_SUITE_P(StoredLines, RecallPrintTest,
                         ::testing::Values(StoredLineCase{"Sound", 0, "", "", "", ""},
                                           StoredLineCase{"BreakfastUnitWithoutAWeight", 1, "pieza",
                                                          "taza", "Leche", "Desayuno"},
                                           StoredLineCase{"DinnerUnitWithoutAWeight", 2, "lata",
                                                          "pieza", "Pan", "Cena"}),
                         [](const ::testing::TestParamInfo<StoredLineCase>& asked) {
                             // Each case's name becomes the suffix of its test's name.
                             return std::string(asked.param.name);
                         });

}  // namespace
}  // namespace vitaplena
