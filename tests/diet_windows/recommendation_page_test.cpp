/*
 * Drives the recommendations page offscreen through real Qt events and checks what it marks as
 * modified, what it stores and what it prints. SetUp points the app context at the test folder,
 * shows the patient, builds and activates the page, then calls NUEVO so each test starts on a
 * fresh set. Choices go through the list's ComboCellEditor and must be committed before OBRECOMEND
 * holds them. guardar() takes the list and the fields into the page before saving, as the Guardar
 * button does. Prints and previews are watched through MessageBoxWatcher, or through a timer that
 * closes the modal preview.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/combo_cell_editor.h"
#include "controls/numbersettings.h"
#include "diet/recommendation_section.h"
#include "diet/windows/recomendacion.h"
#include "diet/windows/recommendation_print.h"
#include "platform/ui/date_text.h"
#include "platform/ui/layout_builder.h"
#include "record/record_error.h"
#include "store/app_context.h"
#include "store/consultation_tables.h"
#include "tests/diet/recommendation_test_folder.h"
#include "tests/diet_windows/recommendation_definition.h"
#include "tests/record/patient_deleted_elsewhere.h"
#include "tests/support/message_box_watcher.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

using testing::kRecommendationToday;
using testing::kRecommendedPatient;
using testing::MessageBoxWatcher;

// Date of the stored set that the loading tests select. A set opened by NUEVO is stored under
// kRecommendationToday instead, as AChosenListIsSavedAndShownAgain shows when it selects it by
// that date.
const xbase::Date kMay = testing::ymd(2013, 5, 2);

// The recommendations page offscreen over the recommendations' folder, its
// patient shown, a new set started.
class RecommendationPage : public testing::RecommendationFolderTest {
  protected:
    // The base fixture's folder is set up first so dataFolder can point at it. The patient is
    // shown before the page is built over the model.
    void SetUp() override {
        RecommendationFolderTest::SetUp();
        app_.dataFolder = dir.path();
        showPatient();
        makePage();
        page_->NUEVO();
    }
    // The page goes first, while the model and the folder it was built over still exist.
    void TearDown() override {
        page_.reset();
        RecommendationFolderTest::TearDown();
    }

    // Any earlier page is dropped before the new one is built over the same model, settings and
    // context. The window is made active and waited on because QTest key clicks need keyboard
    // focus; the assert stops the test if activation never happens.
    void makePage() {
        page_.reset();
        page_ = std::make_unique<RECOMENDACION>(nullptr, *model_, settings_, app_);
        page_->resize(1000, 520);
        page_->show();
        QApplication::setActiveWindow(page_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get()));
    }

    void writeDefinition() const { testing::writeRecommendationDefinition(dir.path()); }

    // The stored set of May with an opening text and key 1, shown loaded.
    void loadStoredMay(const QString& opening) {
        // Fills kMay with the given opening text, the closing text Adiós and one placed pair {1,
        // 1}, then saves it through the fixture.
        fill(kMay, opening, QStringLiteral("Adiós"), {{1, 1}});
        ASSERT_EQ(save().outcome, SaveOutcome::Saved);
        // Selecting the date loads the set into the model. INICIAREC and showValues then refresh
        // the list and the fields from the section's page.
        ASSERT_EQ(model_->SELECCIONA("RECOMENDACION", kMay).outcome, SelectOutcome::Loaded);
        page_->INICIAREC();
        page_->showValues(page_->section().page());
    }

    // What Guardar does with the page.
    SaveResult guardar() {
        // The list is taken first, then the fields, so the save sees what was chosen and typed on
        // screen.
        page_->takeRecommendations();
        page_->takeValues();
        return save();
    }

    // Opens the list's editor on row and hands it to edit before it is accepted.
    void editRow(int row, const std::function<void(ComboCellEditor&)>& edit) {
        // The list needs focus and a current cell before edit(). Exactly one ComboCellEditor must
        // then be among its children, so an editor left over from an earlier edit fails the test.
        BBROWSERPME& list = *page_->BBRRECOMS();
        list.setFocus();
        const QModelIndex cell = page_->OBRECOMEND().index(row, kChosenTitle);
        list.setCurrentIndex(cell);
        list.edit(cell);
        const auto editors = list.findChildren<ComboCellEditor*>();
        ASSERT_EQ(editors.size(), 1);
        ComboCellEditor* editor = editors.front();
        edit(*editor);
        // The choice reaches OBRECOMEND, where keyAt and titleAt read it, only once the commit
        // succeeds.
        ASSERT_TRUE(list.commitEdit());
        // The editor goes once the events let it, and must not be found again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Reads row values from the page's model by column: kChosenKey for the catalogue key,
    // kChosenTitle for the title shown.
    int keyAt(int row) const { return page_->OBRECOMEND().value(row, kChosenKey).toInt(); }
    QString titleAt(int row) const {
        return page_->OBRECOMEND().value(row, kChosenTitle).toString();
    }

    // Selecting May also loads that set into the model. A Loaded outcome shows that the set is
    // still stored after a save.
    bool storedMay() {
        return model_->SELECCIONA("RECOMENDACION", kMay).outcome == SelectOutcome::Loaded;
    }

    // Handed to each page by reference, so these must outlive page_, which TearDown resets first.
    AppContext app_;
    NumberSettings settings_;
    std::unique_ptr<RECOMENDACION> page_;
};

// Each case reloads May so the page starts unmarked, then makes one change. Setting DFECHA's text
// to empty counts as a date change.
TEST_F(RecommendationPage, EveryChangeOfATextTheListOrTheDateMarksThePage) {
    struct Case {
        const char* name;
        std::function<void(RECOMENDACION&)> change;
    };
    const Case cases[] = {
        {"opening_typed", [](RECOMENDACION& p) { QTest::keyClicks(p.RECINICIAL(), "Hola"); }},
        {"closing_typed", [](RECOMENDACION& p) { QTest::keyClicks(p.RECFINAL(), "Adios"); }},
        {"opening_emptied", [](RECOMENDACION& p) { p.RECINICIAL()->clear(); }},
        {"date_changed",
         [](RECOMENDACION& p) {
             ui::require<QLineEdit>(&p, QStringLiteral("DFECHA"))->setText(QStringLiteral(""));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadStoredMay(QStringLiteral("Hola"));
        ASSERT_FALSE(page_->LMODIFICADO());
        c.change(*page_);
        EXPECT_TRUE(page_->LMODIFICADO());
    }
}

TEST_F(RecommendationPage, AnEmptiedOpeningTextIsStoredEmptyAndAnUntouchedOneAsItWas) {
    // An RTF opening text with a bold word whose plain text is "Coma despacio.". Left untouched,
    // it must be stored as exactly this string, while the closing text, which is typed into, comes
    // back as new RTF.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Coma \\b despacio\\b0.\\par\r\n}");
    loadStoredMay(rtf);
    EXPECT_EQ(page_->RECINICIAL()->toPlainText().trimmed(), QStringLiteral("Coma despacio."));
    // Only the closing text is typed into, so the page has something to save while the opening
    // stays as loaded.
    QTest::keyClicks(page_->RECFINAL(), "!");
    ASSERT_EQ(guardar().outcome, SaveOutcome::Saved);
    ASSERT_TRUE(storedMay());
    EXPECT_EQ(page_->recommendations().page().value(kOpeningText).toString(), rtf);
    EXPECT_TRUE(page_->recommendations()
                    .page()
                    .value(kClosingText)
                    .toString()
                    .startsWith(QStringLiteral("{\\rtf")));

    // The page is refreshed from the section before the opening is selected and deleted. The
    // second save must then store an empty QString, not an empty RTF document.
    page_->INICIAREC();
    page_->showValues(page_->section().page());
    page_->RECINICIAL()->selectAll();
    QTest::keyClick(page_->RECINICIAL(), Qt::Key_Delete);
    ASSERT_EQ(guardar().outcome, SaveOutcome::Saved);
    ASSERT_TRUE(storedMay());
    EXPECT_EQ(page_->recommendations().page().value(kOpeningText).toString(), QString());
}

TEST_F(RecommendationPage, TheRowTakesTheKeyOfTheCatalogueEntryChosen) {
    // In title order: 5, 1, 2, 4 ("Recomendación 2" twice), 3.
    editRow(0, [](ComboCellEditor& editor) {
        ASSERT_EQ(editor.count(), 5);
        EXPECT_EQ(editor.itemText(2), editor.itemText(3));
        editor.setCurrentIndex(3);
    });
    EXPECT_EQ(keyAt(0), 4);
    EXPECT_EQ(titleAt(0), QStringLiteral("Recomendación 2"));
    EXPECT_TRUE(page_->LMODIFICADO());

    // Reopening the editor on that row must select index 3 again, the duplicate actually chosen,
    // and keep key 4.
    editRow(0, [](ComboCellEditor& editor) { EXPECT_EQ(editor.currentIndex(), 3); });
    EXPECT_EQ(keyAt(0), 4);

    // A text that matches no catalogue title clears the row to key 0 and an empty title.
    editRow(1, [](ComboCellEditor& editor) { editor.setCellText(QStringLiteral("Sin título")); });
    EXPECT_EQ(keyAt(1), 0);
    EXPECT_EQ(titleAt(1), QString());

    // An empty text clears the row the same way.
    editRow(0, [](ComboCellEditor& editor) { editor.setCellText(QString()); });
    EXPECT_EQ(keyAt(0), 0);
    EXPECT_EQ(titleAt(0), QString());
}

TEST_F(RecommendationPage, AChosenListIsSavedAndShownAgain) {
    // Row 0 takes key 4 and row 4 takes key 5. After reloading, the second choice is found at row
    // 1, so the chosen rows come back packed together without the blank rows between them.
    editRow(0, [](ComboCellEditor& editor) { editor.setCurrentIndex(3); });
    editRow(4, [](ComboCellEditor& editor) { editor.setCurrentIndex(0); });
    QTest::keyClicks(page_->RECINICIAL(), "Hola");
    ASSERT_EQ(guardar().outcome, SaveOutcome::Saved);
    // Typed text is stored in the face and size the page writes in, Arial 12,
    // whatever face draws it here.
    const QString opening = page_->recommendations().page().value(kOpeningText).toString();
    // The stored RTF must name Arial and carry \fs24, which is 12 points in half-points, whatever
    // font the test machine draws with.
    EXPECT_TRUE(opening.contains(QStringLiteral(" Arial;}")) &&
                opening.contains(QStringLiteral("\\fs24")))
        << opening.toStdString();
    ASSERT_EQ(model_->SELECCIONA("RECOMENDACION", kRecommendationToday).outcome,
              SelectOutcome::Loaded);
    page_->INICIAREC();
    EXPECT_EQ(keyAt(0), 4);
    EXPECT_EQ(keyAt(1), 5);
    EXPECT_EQ(titleAt(1), QStringLiteral("Beba ocho vasos de agua al día"));
    EXPECT_EQ(page_->RECINICIAL()->toPlainText().trimmed(), QStringLiteral("Hola"));
}

TEST_F(RecommendationPage, LeavingThePageEndsTheListsEditAndGoesBackToItsFirstRow) {
    // page_ is dropped so that only this page exists. Here the page sits in a plain window next to
    // another field, so focus can leave it, and the window owns both widgets.
    page_.reset();
    QWidget window;
    auto* page = new RECOMENDACION(&window, *model_, settings_, app_);
    auto* outside = new QLineEdit(&window);
    outside->setGeometry(0, 600, 100, 20);
    window.resize(1000, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    page->NUEVO();
    BBROWSERPME& list = *page->BBRRECOMS();
    list.setFocus();
    const QModelIndex cell = page->OBRECOMEND().index(2, kChosenTitle);
    list.setCurrentIndex(cell);
    list.edit(cell);
    auto* editor = list.findChild<ComboCellEditor*>();
    ASSERT_NE(editor, nullptr);
    editor->setCurrentIndex(4);  // "Recomendación 3", key 3
    editor->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(list.currentIndex().row(), 2);
    // Moving focus outside must end the edit, keep key 3 in row 2, move the current row back to 0
    // and leave the page marked.
    outside->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.editedCell().isValid());
    EXPECT_EQ(page->OBRECOMEND().value(2, kChosenKey).toInt(), 3);
    EXPECT_EQ(list.currentIndex().row(), 0);
    EXPECT_TRUE(page->LMODIFICADO());
}

TEST_F(RecommendationPage, AModifiedPageIsStoredBeforeItsPreviewNamedForThePatientAndDate) {
    writeDefinition();
    model_->record().CNOMBRES0 = QStringLiteral("Ana María");
    model_->record().CAPELLIDOS0 = QStringLiteral("López Hernández");
    QTest::keyClicks(page_->RECINICIAL(), "Hola");
    QString previewed;
    bool storedWhenShown = false;
    // VPREVIA blocks while its dialog is modal. The timer polls every 5 ms, records the dialog's
    // title and whether the page date is already stored, then rejects the dialog so VPREVIA
    // returns.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        previewed = dialog->windowTitle();
        SectionContext context = model_->sectionContext();
        storedWhenShown = page_->recommendations().hasRecordOfPageDate(context);
        dialog->reject();
    });
    closer.start();
    page_->VPREVIA();
    // The title must end with the page date as dd-MM-yyyy, after the names set on the record just
    // above.
    const QString day =
        ui::toQDate(page_->recommendations().page().DFECHA).toString(QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(
        previewed,
        QStringLiteral("Vitaplena XR - Recomendaciones - Ana María López Hernández - ") + day);
    EXPECT_TRUE(storedWhenShown);
    EXPECT_FALSE(page_->LMODIFICADO());
}

TEST_F(RecommendationPage, APrintThatCannotGoOnSaysWhyAndStoresNothing) {
    struct Case {
        const char* name;
        bool definition;
        uint32_t patient;
        bool typed;
        QString told;
    };
    // Three stops: patient number 0, never saved; no definition file; nothing typed, so nothing is
    // stored for the date. Each must raise one box containing its message and store no record of
    // the page date.
    const Case cases[] = {
        {"patient_never_saved", true, 0, true, recommendationUnsavedPatientMessage()},
        {"definition_missing", false, kRecommendedPatient, true, QStringLiteral("Recomendaciones")},
        {"nothing_stored", true, kRecommendedPatient, false,
         recommendationNotStoredMessage(kRecommendationToday)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The definition is removed every round so a case without it never sees a file left by the
        // case before.
        QFile::remove(QString::fromStdString(dir.path() + "/Recomendaciones.RPT"));
        if (c.definition) writeDefinition();
        // After IMPRIMIR the number is set back to kRecommendedPatient, so hasRecordOfPageDate
        // checks the real patient.
        model_->record().NNUMPAC = c.patient;
        page_->NUEVO();
        if (c.typed) QTest::keyClicks(page_->RECINICIAL(), "Hola");
        MessageBoxWatcher boxes;
        page_->IMPRIMIR();
        // Events are processed for 30 ms so a box raised through the event loop is counted.
        QTest::qWait(30);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts().front().contains(c.told)) << boxes.texts().front().toStdString();
        EXPECT_EQ(page_->LMODIFICADO(), c.typed);
        model_->record().NNUMPAC = kRecommendedPatient;
        SectionContext context = model_->sectionContext();
        EXPECT_FALSE(page_->recommendations().hasRecordOfPageDate(context));
    }
}

// A print of a patient another station deleted says that nothing was
// printed, with the icon every print of the record tells its stop with.
TEST_F(RecommendationPage, APrintOfAPatientDeletedElsewhereSaysNothingWasPrinted) {
    writeDefinition();
    QTest::keyClicks(page_->RECINICIAL(), "Hola");
    // Removes the patient and today's consultation in the folder as another station would, while
    // the page still holds them.
    ASSERT_NO_FATAL_FAILURE(
        testing::deleteAtAnotherStation(dir.path(), kRecommendedPatient, kRecommendationToday));
    MessageBoxWatcher boxes;
    page_->IMPRIMIR();
    QTest::qWait(30);
    EXPECT_EQ(boxes.texts(), QStringList{patientDeletedPrintMessage()});
    EXPECT_EQ(boxes.icons(), QList<QMessageBox::Icon>{QMessageBox::Information});
    // Nothing was stored, so the typed page stays marked.
    EXPECT_TRUE(page_->LMODIFICADO());
}

}  // namespace
}  // namespace vitaplena
