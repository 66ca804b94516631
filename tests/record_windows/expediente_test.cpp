/*
 * Tests drive the EXPEDIENTE window in its two modes. In list mode they use the BRPACIENTES grid,
 * the BUSCAR search and the order radio buttons. In record mode they use the tab pages, PBGUARDAR,
 * PBCANCELAR as "Terminar" and PBSIGUIENTE, which reads "Seleccionar" in the list and "Siguiente"
 * in a record. Modal message boxes are answered by a zero-delay timer queued before the click that
 * opens them, or by BoxAnswers, so that a box never blocks a test. Several tests change
 * Pacientes.DBF through a separate table handle while a box waits, as another station would.
 * Others build the window through registerRecordWindow, over an AppContext, to check what the menu
 * command does.
 */
#include "record/windows/expediente.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/calcsle.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/table_order_model.h"
#include "record/record_error.h"
#include "store/app_context.h"
#include "tests/foods_windows/box_answers.h"
#include "tests/record/new_patient.h"
#include "tests/record/patient_deleted_elsewhere.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/case_names.h"
#include "tests/support/dates.h"
#include "tests/support/files.h"
#include "tests/support/message_box_watcher.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"
#include "xbase/table_files.h"

// The record window offscreen over a folder with the record's 28 tables and
// three patients: the list, its search, and a patient created, opened and
// deleted through the buttons.
namespace vitaplena {
namespace {

using testing::kFoods;
using testing::RecordFolderTest;
using testing::ymd;

// What the window's clock returns; ages and new records are measured against it.
const xbase::Date kToday = ymd(2024, 6, 15);

struct Patient {
    const char* surnames;
    const char* names;
};

// Stored in an order that is none of the list's.
const std::vector<Patient> kPatients = {{"Ruiz", "Ana"}, {"García", "Luis"}, {"Mora", "Eva"}};

// The role of the button Enter presses on the last box answered.
QMessageBox::ButtonRole lastDefaultRole = QMessageBox::InvalidRole;

// Answers the box that the next step opens with its button of that role and
// keeps its text.
// meanwhile, when given, is what happens while the box waits for its answer.
void answerNextBox(QString& text, QMessageBox::ButtonRole role,
                   std::function<void()> meanwhile = {}) {
    // A zero-delay timer fires only once the event loop runs, which happens inside the modal loop
    // of the box the next click opens. text is captured by reference, so the caller's string must
    // outlive that click. If no modal box is active when the timer fires, nothing is recorded or
    // clicked.
    QTimer::singleShot(0, [&text, role, meanwhile = std::move(meanwhile)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        text = box->text();
        if (meanwhile) meanwhile();
        // Read before any button is clicked, so a test can check which answer Enter would have
        // given.
        lastDefaultRole = box->buttonRole(box->defaultButton());
        // Every button with the wanted role is clicked, not only the first one.
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == role) button->click();
        }
    });
}

void answerYesToNextBox(QString& question) {
    answerNextBox(question, QMessageBox::YesRole);
}

void answerNoToNextBox(QString& question) {
    answerNextBox(question, QMessageBox::NoRole);
}

// The question of leaving a new patient's record, no names typed yet, unsaved.
const QString kNewPatientUnsaved = QStringLiteral(
    "Hay cambios sin guardar en el expediente de un paciente nuevo. ¿Desea salir sin guardarlos?");

void closeNextMessage(QString& message) {
    // Boxes that only tell something are closed with their accept button.
    answerNextBox(message, QMessageBox::AcceptRole);
}

class ExpedienteWindow : public RecordFolderTest {
  protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        // Deleted rows are hidden so that a deleted patient drops out of the list. This setting
        // belongs to the whole Table class, so TearDown puts back the value hiddenBefore_ took
        // before SetUp ran.
        xbase::Table::setHideDeleted(true);
        storePatients();
        window_ = std::make_unique<EXPEDIENTE>(nullptr, dir.path(), kFoods, numbers_,
                                               [] { return kToday; });
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        window_.reset();
        xbase::Table::setHideDeleted(hiddenBefore_);
    }

    void storePatients() {
        RecordModel model(dir.path(), kFoods, [] { return kToday; });
        for (const Patient& patient : kPatients) {
            // Each patient is a new record, saved in kPatients order. Patient numbers therefore
            // follow that order: Ruiz 1, García 2, Mora 3.
            model.NUEVO();
            PatientRecord& record = model.record();
            record.pages.CAPELLIDOS = QString::fromUtf8(patient.surnames);
            record.pages.CNOMBRES = QString::fromUtf8(patient.names);
            // The names are set on the record directly, not typed, so the page is marked changed
            // by hand to give the save something to store.
            record.personalesModificado = true;
            const SaveResult saved =
                model.PBGUARDAR([](const QString&, const QString&) { return false; });
            ASSERT_EQ(saved.outcome, SaveOutcome::Saved) << saved.message.toStdString();
        }
    }

    template <typename T = QWidget>
    T* control(const char* name) {
        return ui::require<T>(window_.get(), QString::fromLatin1(name));
    }
    void click(const char* button) { control<QPushButton>(button)->click(); }
    QTableView* grid() { return control<QTableView>("BRPACIENTES"); }

    // The text of a column of the grid, row by row, without trailing blanks.
    QStringList column(int index) {
        // Every row the model reports is read, trimmed of the padding the fixed-width fields
        // carry.
        QStringList texts;
        QAbstractItemModel* rows = grid()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            texts << rows->index(row, index).data().toString().trimmed();
        return texts;
    }
    // The surnames of the selected row; empty when none is selected.
    QString selectedSurnames() {
        // Column 1 holds the surnames, so the selected row is reported by its surname.
        const QModelIndexList selected = grid()->selectionModel()->selectedRows(1);
        return selected.isEmpty() ? QString() : selected.first().data().toString().trimmed();
    }
    void selectSurnames(const QString& surnames) {
        // indexOf gives -1 for a surname not listed, which fails the assertion before any row is
        // selected.
        const int row = static_cast<int>(column(1).indexOf(surnames));
        ASSERT_GE(row, 0) << surnames.toStdString();
        grid()->selectRow(row);
    }

    NumberSettings numbers_;
    std::unique_ptr<EXPEDIENTE> window_;
    // Initialised when the fixture is constructed, which is before SetUp turns hiding on.
    bool hiddenBefore_ = xbase::Table::hideDeleted();
};

TEST_F(ExpedienteWindow, OpensInListModeWithThePatientsInSurnameOrder) {
    EXPECT_FALSE(window_->inRecordMode());
    EXPECT_EQ(control<QPushButton>("PBSIGUIENTE")->text(), QStringLiteral("&Seleccionar"));
    EXPECT_FALSE(control("TABDATOS")->isVisible());
    EXPECT_TRUE(grid()->isVisible());
    // Stored as Ruiz, García, Mora, the list shows surname order by default.
    EXPECT_EQ(column(1), (QStringList{"García", "Mora", "Ruiz"}));
    EXPECT_EQ(column(2), (QStringList{"Luis", "Eva", "Ana"}));
    EXPECT_EQ(grid()->columnWidth(0), 60);
    EXPECT_EQ(grid()->columnWidth(1), 175);
    EXPECT_EQ(grid()->columnWidth(2), 165);
    EXPECT_EQ(grid()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QStringList captions;
    for (int index = 0; index < 3; ++index)
        captions << grid()->model()->headerData(index, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{"Número", "Apellidos", "Nombres"}));
}

TEST_F(ExpedienteWindow, TypingInTheSearchFieldSelectsTheFirstMatchingPatient) {
    struct Case {
        const char* typed;
        const char* selected;
    };
    // Each case starts from a cleared field. "N" matches no surname, and the selection lands on
    // the first surname after it in the order, Ruiz.
    const Case cases[] = {{"Mo", "Mora"}, {"R", "Ruiz"}, {"Ga", "García"}, {"N", "Ruiz"}};
    for (const Case& c : cases) {
        control<QLineEdit>("BUSCAR")->clear();
        QTest::keyClicks(control<QLineEdit>("BUSCAR"), QString::fromUtf8(c.typed));
        EXPECT_EQ(selectedSurnames(), QString::fromUtf8(c.selected)) << c.typed;
    }
}

TEST_F(ExpedienteWindow, ANewPatientSavedIsListedBackInTheList) {
    click("NUEVO");
    ASSERT_TRUE(window_->inRecordMode());
    EXPECT_TRUE(control("TABDATOS")->isVisible());
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_EQ(control<QTabWidget>("TABDATOS")->tabText(0), QStringLiteral("Datos Personales"));
    QTest::keyClicks(control<QLineEdit>("CAPELLIDOS"), QStringLiteral("Bravo"));
    QTest::keyClicks(control<QLineEdit>("CNOMBRES"), QStringLiteral("Julia"));
    click("PBGUARDAR");
    EXPECT_FALSE(window_->model().hasUnsavedChanges());
    // Terminar from a saved record returns to the list, which then holds and selects the new
    // patient.
    click("PBCANCELAR");
    ASSERT_FALSE(window_->inRecordMode());
    EXPECT_EQ(column(1), (QStringList{"Bravo", "García", "Mora", "Ruiz"}));
    EXPECT_EQ(selectedSurnames(), QStringLiteral("Bravo"));
}

TEST_F(ExpedienteWindow, SeleccionarOpensTheSelectedPatientWithItsNames) {
    selectSurnames(QStringLiteral("Mora"));
    click("PBSIGUIENTE");
    ASSERT_TRUE(window_->inRecordMode());
    EXPECT_EQ(control<QPushButton>("PBSIGUIENTE")->text(), QStringLiteral("&Siguiente"));
    EXPECT_EQ(control<QLineEdit>("CAPELLIDOS")->text().trimmed(), QStringLiteral("Mora"));
    EXPECT_EQ(control<QLineEdit>("CNOMBRES")->text().trimmed(), QStringLiteral("Eva"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Expediente de Eva Mora"));
}

TEST_F(ExpedienteWindow, SeleccionarWithNoPatientSelectedStaysInTheList) {
    // With no row selected, Seleccionar has nothing to open.
    grid()->clearSelection();
    click("PBSIGUIENTE");
    EXPECT_FALSE(window_->inRecordMode());
}

TEST_F(ExpedienteWindow, EliminarAnsweredYesRemovesThePatientFromTheList) {
    selectSurnames(QStringLiteral("Mora"));
    QString question;
    // Queued before the click, so the timer fires inside the box's loop.
    answerYesToNextBox(question);
    click("ELIMINAR");
    EXPECT_TRUE(question.contains(QStringLiteral("Eva Mora"))) << question.toStdString();
    // The question's default is "No", so pressing Enter by mistake deletes nothing.
    EXPECT_EQ(lastDefaultRole, QMessageBox::NoRole);
    EXPECT_EQ(column(1), (QStringList{"García", "Ruiz"}));
}

// Ana was opened last, so the list's reads used to leave the patient table on
// her row while the question about Eva waited.
TEST_F(ExpedienteWindow, EliminarDeletesThePatientAskedAboutThoughTheListIsReadWhileItAsks) {
    selectSurnames(QStringLiteral("Ruiz"));
    // Opening and leaving Ana's record leaves the patient table positioned on her row.
    click("PBSIGUIENTE");
    click("PBCANCELAR");
    selectSurnames(QStringLiteral("Mora"));
    auto* rows = qobject_cast<ui::TableOrderModel*>(grid()->model());
    ASSERT_NE(rows, nullptr);
    QString question;
    answerNextBox(question, QMessageBox::YesRole, [&] {
        // The refresh, fetchMore, the read of every row and the repaint make the list read the
        // table again while the question waits, moving the table off Eva's row. The deletion must
        // still remove Eva.
        rows->refresh();
        rows->fetchMore({});
        for (int row = 0; row < rows->rowCount(); ++row)
            rows->index(row, 1).data();
        grid()->viewport()->repaint();
    });
    click("ELIMINAR");
    EXPECT_TRUE(question.contains(QStringLiteral("Eva Mora"))) << question.toStdString();
    EXPECT_EQ(column(1), (QStringList{"García", "Ruiz"}));
}

TEST_F(ExpedienteWindow, EliminarOfAPatientDeletedElsewhereWhileItAsksTellsAndDeletesNothing) {
    selectSurnames(QStringLiteral("Mora"));
    QString question;
    std::unique_ptr<testing::MessageBoxWatcher> afterwards;
    answerNextBox(question, QMessageBox::YesRole, [&] {
        // A second handle on the same file acts as another station: it finds Mora by surname,
        // locks the row, deletes it, commits and unlocks.
        const auto other = xbase::Table::open(xbase::resolvePath(dir.path(), "Pacientes.DBF"));
        other->setOrder("APELLIDOS");
        ASSERT_TRUE(other->seek(xbase::Value::character("Mora")));
        ASSERT_TRUE(other->lockRecord());
        other->deleteRecord();
        other->commit();
        other->unlockAll();
        // Created inside the wait, so it records only the boxes that follow the answer: here, the
        // notice that nothing was deleted.
        afterwards = std::make_unique<testing::MessageBoxWatcher>();
    });
    click("ELIMINAR");
    ASSERT_NE(afterwards, nullptr);
    EXPECT_EQ(afterwards->texts(),
              QStringList{QStringLiteral(
                  "No se eliminó nada: el expediente de Eva Mora fue eliminado o cambiado en "
                  "otra estación mientras se esperaba la respuesta.")});
    EXPECT_EQ(column(1), (QStringList{"García", "Ruiz"}));
    // The deletion from the other station only marks the row, so the table still counts three
    // records while the hidden-deleted list shows two.
    EXPECT_EQ(window_->model().tables().pacientes().recCount(), 3u);
}

TEST_F(ExpedienteWindow, GuardarAfterDeletingThePatientShownStoresNothing) {
    selectSurnames(QStringLiteral("Mora"));
    click("PBSIGUIENTE");
    // The occupation is typed into Mora's record before Terminar. Mora is then deleted from the
    // list while the window still holds that record.
    QTest::keyClicks(control<QLineEdit>("COCUPACION"), QStringLiteral("Maestra"));
    click("PBCANCELAR");
    QString question;
    answerYesToNextBox(question);
    click("ELIMINAR");
    ASSERT_EQ(column(1), (QStringList{"García", "Ruiz"}));
    // The window forgot the deleted patient: a save has no names to store.
    QTest::keyClicks(control<QLineEdit>("COCUPACION"), QStringLiteral("Pintora"));
    QString refusal;
    closeNextMessage(refusal);
    click("PBGUARDAR");
    // With the deleted patient forgotten, the record has no names, and the save is refused with
    // the missing-name message.
    EXPECT_EQ(refusal, missingNameMessage());
    const auto pacientes = xbase::Table::open(dir.path() + "/Pacientes.DBF");
    EXPECT_EQ(pacientes->recCount(), 3u);
    // A patient number of zero shows that the window holds no stored patient.
    EXPECT_EQ(window_->model().record().NNUMPAC, 0u);
}

// Another station deletes the patient open here: "&Guardar" says so and
// stores nothing, the typed occupation stays, and "&Terminar" asks before
// leaving it; "Sí" goes to the list, from which the window closes at once.
TEST_F(ExpedienteWindow, ASaveOfAPatientDeletedElsewhereIsToldAndTerminarAsks) {
    selectSurnames(QStringLiteral("Mora"));
    click("PBSIGUIENTE");
    // Read before the deletion so the other station deletes exactly this patient.
    const uint32_t mora = window_->model().record().NNUMPAC;
    QTest::keyClicks(control<QLineEdit>("COCUPACION"), QStringLiteral("Maestra"));
    ASSERT_NO_FATAL_FAILURE(testing::deleteAtAnotherStation(dir.path(), mora, kToday));
    {
        // The boxes the click opens are answered, in turn, with the listed roles, and their texts
        // are kept for the check inside the block.
        testing::BoxAnswers boxes({QMessageBox::AcceptRole});
        click("PBGUARDAR");
        EXPECT_EQ(boxes.texts(), QStringList{patientDeletedMessage()});
    }
    EXPECT_TRUE(window_->inRecordMode());
    EXPECT_EQ(control<QLineEdit>("COCUPACION")->text(), QStringLiteral("Maestra"));
    // The failed save keeps both the typed text and the changed flag, so nothing typed is lost
    // silently.
    EXPECT_TRUE(window_->model().record().personalesModificado);
    {
        // Terminar first tries the save, which shows the same notice, then asks whether to leave.
        // "Sí" leaves without storing.
        testing::BoxAnswers boxes({QMessageBox::AcceptRole, QMessageBox::YesRole});
        click("PBCANCELAR");
        EXPECT_EQ(
            boxes.texts(),
            QStringList({patientDeletedMessage(),
                         QStringLiteral("Hay cambios sin guardar en el expediente de Eva Mora. "
                                        "¿Desea salir sin guardarlos?")}));
    }
    ASSERT_FALSE(window_->inRecordMode());
    EXPECT_EQ(column(1), (QStringList{"García", "Ruiz"}));
    const auto pacientes = xbase::Table::open(dir.path() + "/Pacientes.DBF");
    EXPECT_EQ(pacientes->recCount(), 3u);
    // Nothing unsaved is left after "Sí", so closing from the list must ask nothing.
    testing::BoxAnswers boxes;
    EXPECT_TRUE(window_->close());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST_F(ExpedienteWindow, ARefusedCloseKeepsTheTablesOpenAndAnAgreedOneClosesThem) {
    click("NUEVO");
    QTest::keyClicks(control<QLineEdit>("COCUPACION"), QStringLiteral("Maestra"));
    QString question;
    answerNoToNextBox(question);
    // Answering "No" refuses the close, and the model's tables stay open for the record still
    // shown.
    EXPECT_FALSE(window_->close());
    EXPECT_EQ(question, kNewPatientUnsaved);
    EXPECT_EQ(lastDefaultRole, QMessageBox::NoRole);
    EXPECT_TRUE(window_->model().tables().isOpen());
    answerYesToNextBox(question);
    // An agreed close leaves the tables closed.
    EXPECT_TRUE(window_->close());
    EXPECT_FALSE(window_->model().tables().isOpen());
}

TEST_F(ExpedienteWindow, OpeningAPatientAndClosingTheWindowWritesNoFile) {
    window_.reset();
    // The folder's state is taken after ageFolder and compared once the window is gone. Opening a
    // patient, paging and leaving must change no file.
    testing::ageFolder(dir.path());
    const auto before = testing::folderState(dir.path());
    window_ =
        std::make_unique<EXPEDIENTE>(nullptr, dir.path(), kFoods, numbers_, [] { return kToday; });
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    selectSurnames(QStringLiteral("Mora"));
    click("PBSIGUIENTE");
    ASSERT_TRUE(window_->inRecordMode());
    // In record mode PBSIGUIENTE moves to the next page instead of opening a patient.
    click("PBSIGUIENTE");  // the next page
    click("PBCANCELAR");   // "Terminar": back to the list
    ASSERT_FALSE(window_->inRecordMode());
    ASSERT_TRUE(window_->close());
    window_.reset();
    testing::expectFolderUntouched(dir.path(), before);
}

TEST_F(ExpedienteWindow, TablaHidesItselfAndLeavesAPageWithoutHistoryAsItIs) {
    click("NUEVO");
    // MUESTRABOTON shows TABLA directly; on a new patient no page is in a history view.
    window_->MUESTRABOTON();
    EXPECT_TRUE(control("TABLA")->isVisible());
    click("TABLA");
    EXPECT_FALSE(control("TABLA")->isVisible());
    EXPECT_TRUE(window_->inRecordMode());
    EXPECT_TRUE(control("CAPELLIDOS")->isVisible());
}

// The list and a patient just opened or started show every page in its
// history view: a "Tabla" left from the patient before would close nothing.
TEST_F(ExpedienteWindow, TablaIsHiddenInTheListAndForEachPatientOpenedOrStarted) {
    selectSurnames(QStringLiteral("Mora"));
    click("PBSIGUIENTE");
    ASSERT_TRUE(window_->inRecordMode());
    // TABLA is shown while a record is open. Returning to the list, and starting a new patient
    // from it, must both hide it again.
    window_->MUESTRABOTON();
    click("PBCANCELAR");
    ASSERT_FALSE(window_->inRecordMode());
    EXPECT_FALSE(control("TABLA")->isVisible());
    window_->MUESTRABOTON();
    click("NUEVO");
    EXPECT_FALSE(control("TABLA")->isVisible());
}

TEST_F(ExpedienteWindow, ModificadoHearsOnlyWhatTheUserTyped) {
    click("NUEVO");
    QWidget* page = control<QTabWidget>("TABDATOS")->widget(0);
    // setText from code must not mark the page; only typed keys do.
    control<QLineEdit>("COCUPACION")->setText(QStringLiteral("Maestra"));
    EXPECT_FALSE(EXPEDIENTE::MODIFICADO(*page));
    QTest::keyClicks(control<QLineEdit>("COCUPACION"), QStringLiteral("s"));
    EXPECT_TRUE(EXPEDIENTE::MODIFICADO(*page));
}

// A new patient is no woman: the walk passes over the gynaecology tab.
TEST_F(ExpedienteWindow, SiguienteWalksThePagesPresentAndWrapsToTheFirst) {
    click("NUEVO");
    auto* tabs = control<QTabWidget>("TABDATOS");
    QStringList present;
    for (int index = 0; index < tabs->count(); ++index) {
        const QString name = tabs->widget(index)->objectName();
        // Every tab except GINECOLOGICOS is expected in the walk.
        if (name != QStringLiteral("GINECOLOGICOS")) present << name;
    }
    QStringList walked{tabs->currentWidget()->objectName()};
    // Capped at 20 steps so that a walk which never returns to its first page still ends. The walk
    // stops when the first page comes back.
    for (int step = 0; step < 20; ++step) {
        click("PBSIGUIENTE");
        if (tabs->currentWidget()->objectName() == walked.first()) break;
        walked << tabs->currentWidget()->objectName();
    }
    // Equality also checks the order: the walk visits the pages in tab order.
    EXPECT_EQ(walked, present);
    EXPECT_EQ(walked.first(), QStringLiteral("PERSONALES"));
}

TEST_F(ExpedienteWindow, EachOrderListsThePatientsByItsKeyFromTheFirst) {
    struct Case {
        const char* button;
        QStringList surnames;
    };
    const Case cases[] = {
        {"NOMBRES", {"Ruiz", "Mora", "García"}},
        {"EXPEDIENTEN", {"Ruiz", "García", "Mora"}},
        {"APELLIDOS", {"García", "Mora", "Ruiz"}},
    };
    QTest::keyClicks(control<QLineEdit>("BUSCAR"), QStringLiteral("Ru"));
    for (const Case& c : cases) {
        control<QRadioButton>(c.button)->click();
        EXPECT_EQ(column(1), c.surnames) << c.button;
        // Changing the order selects the first row rather than searching again, yet the typed "Ru"
        // stays in the field.
        EXPECT_EQ(selectedSurnames(), c.surnames.first()) << c.button;
        EXPECT_EQ(control<QLineEdit>("BUSCAR")->text(), QStringLiteral("Ru")) << c.button;
    }
}

TEST_F(ExpedienteWindow, TheNumberOrderSearchesByTheNumberTyped) {
    control<QRadioButton>("EXPEDIENTEN")->click();
    // In the number order the search text is read as a number. Mora was stored third, so "3"
    // selects her.
    QTest::keyClicks(control<QLineEdit>("BUSCAR"), QStringLiteral("3"));
    EXPECT_EQ(selectedSurnames(), QStringLiteral("Mora"));
}

TEST_F(ExpedienteWindow, TerminarInARecordSavesAndReturnsToTheList) {
    click("NUEVO");
    QTest::keyClicks(control<QLineEdit>("CAPELLIDOS"), QStringLiteral("Bravo"));
    QTest::keyClicks(control<QLineEdit>("CNOMBRES"), QStringLiteral("Julia"));
    // Terminar saves the named new patient before going back to the list.
    click("PBCANCELAR");
    EXPECT_FALSE(window_->inRecordMode());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Expedientes"));
    EXPECT_EQ(column(1), (QStringList{"Bravo", "García", "Mora", "Ruiz"}));
}

TEST_F(ExpedienteWindow, ASaveWithoutNamesSaysWhyAndKeepsTheChanges) {
    click("NUEVO");
    QTest::keyClicks(control<QLineEdit>("COCUPACION"), QStringLiteral("Chef"));
    QString message;
    closeNextMessage(message);
    click("PBGUARDAR");
    EXPECT_EQ(message, missingNameMessage());
    // The refused save keeps the changes, and the list still holds only the three stored patients.
    EXPECT_TRUE(window_->model().hasUnsavedChanges());
    EXPECT_EQ(column(1).size(), 3);
}

// Typed work the save leaves unstored is never lost without a question:
// neither on the way back to the list nor when the window closes.
TEST_F(ExpedienteWindow, TerminarAndClosingAskBeforeLeavingUnsavedChanges) {
    click("NUEVO");
    // No names: the save on the way back to the list is refused.
    QTest::keyClicks(control<QLineEdit>("COCUPACION"), QStringLiteral("Maestra"));
    auto* tabs = control<QTabWidget>("TABDATOS");
    // Leaving the first page shows that a refused save brings the user back to PERSONALES, where
    // the names are missing.
    tabs->setCurrentIndex(1);
    {
        // The first box refuses the save for lack of names. The second asks about leaving and is
        // answered "No", so the record stays open.
        testing::BoxAnswers boxes({QMessageBox::AcceptRole, QMessageBox::NoRole});
        click("PBCANCELAR");
        EXPECT_EQ(boxes.texts(), QStringList({missingNameMessage(), kNewPatientUnsaved}));
    }
    ASSERT_TRUE(window_->inRecordMode());
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("PERSONALES"));
    QString question;
    answerNoToNextBox(question);
    // A close answered "No" keeps the window shown; the one answered "Yes" hides it.
    window_->close();
    EXPECT_FALSE(question.isEmpty());
    EXPECT_TRUE(window_->isVisible());
    answerYesToNextBox(question);
    window_->close();
    EXPECT_FALSE(window_->isVisible());
}

// A new patient whose save is refused, left with "Sí", is given up: nothing
// of it is stored, and the window then closes without a question.
TEST_F(ExpedienteWindow, ANewPatientLeftUnsavedIsGivenUp) {
    click("NUEVO");
    QTest::keyClicks(control<QLineEdit>("COCUPACION"), QStringLiteral("Maestra"));
    {
        // The refused save and the leave question are answered in turn; "Sí" gives up the new
        // patient.
        testing::BoxAnswers boxes({QMessageBox::AcceptRole, QMessageBox::YesRole});
        click("PBCANCELAR");
        EXPECT_EQ(boxes.seen().size(), 2u);
    }
    ASSERT_FALSE(window_->inRecordMode());
    EXPECT_FALSE(window_->model().hasUnsavedChanges());
    EXPECT_EQ(column(1), (QStringList{"García", "Mora", "Ruiz"}));
    testing::BoxAnswers boxes;
    // Nothing is unsaved in the list, so Terminar closes the window without a box.
    click("PBCANCELAR");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(window_->isVisible());
}

// The personal page shows the age and the class of the patient it holds as
// soon as the patient is opened or started, never the ones shown before.
TEST_F(ExpedienteWindow, TwoPatientsInARowEachShowTheirOwnAgeAndClass) {
    const auto born = [this](const char* surnames, xbase::Date date, const char* sex) {
        RecordModel model(dir.path(), kFoods, [] { return kToday; });
        // Each patient is stored with a sex code and a birth date, which the age and class read.
        ASSERT_NE(testing::saveNewPatient(model, {surnames, "X", sex, date}), 0u);
    };
    born("Child", ymd(2013, 10, 1), "M");
    born("Adult", ymd(1980, 1, 20), "H");
    // The window is rebuilt so its list includes the two patients just stored.
    window_ =
        std::make_unique<EXPEDIENTE>(nullptr, dir.path(), kFoods, numbers_, [] { return kToday; });
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    QWidget* elsewhere = control("PBGUARDAR");
    const auto open = [&](const char* surnames) {
        // Focus is put on the same button before each patient is opened, so every open starts from
        // the same focus.
        elsewhere->setFocus();
        selectSurnames(QString::fromLatin1(surnames));
        click("PBSIGUIENTE");
        ASSERT_TRUE(window_->inRecordMode());
    };
    const auto shown = [this](const char* name) {
        auto* edit = control<QLineEdit>(name);
        // A hidden edit counts as showing nothing.
        return edit->isVisible() ? edit->text() : QString();
    };

    open("Child");
    // Born 2013-10-01 and measured on 2024-06-15: ten full years to October 2023, then eight
    // months.
    EXPECT_EQ(shown("EDAD"), QStringLiteral("10 a. 8 m."));
    EXPECT_EQ(shown("CCLASIFICACION"), QStringLiteral("Niña Escolar"));
    click("PBCANCELAR");
    open("Adult");
    EXPECT_EQ(shown("EDAD"), QStringLiteral("44 a. 5 m."));
    EXPECT_EQ(shown("CCLASIFICACION"), QStringLiteral("Hombre Adulto"));
    click("PBCANCELAR");
    open("Child");
    click("PBCANCELAR");
    click("NUEVO");
    ASSERT_TRUE(window_->inRecordMode());
    // A new patient has no birth date yet, so neither the age nor the class is shown.
    EXPECT_TRUE(shown("EDAD").isEmpty());
    EXPECT_TRUE(shown("CCLASIFICACION").isEmpty());
}

// A birth date typed wrong and saved at once, with no focus change between:
// the save refuses it, and no age stays beside it.
TEST_F(ExpedienteWindow, NoAgeStaysBesideABirthDateTheSaveRefuses) {
    RecordModel model(dir.path(), kFoods, [] { return kToday; });
    // An empty sex code.
    ASSERT_NE(testing::saveNewPatient(model, {"Adulta", "X", "", ymd(1990, 3, 10)}), 0u);
    window_ =
        std::make_unique<EXPEDIENTE>(nullptr, dir.path(), kFoods, numbers_, [] { return kToday; });
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    selectSurnames(QStringLiteral("Adulta"));
    click("PBSIGUIENTE");
    ASSERT_TRUE(window_->inRecordMode());
    auto* age = control<QLineEdit>("EDAD");
    ASSERT_TRUE(age->isVisible());
    ASSERT_EQ(age->text(), QStringLiteral("34 a. 3 m."));

    auto* birth = control<QLineEdit>("DNACIMIENTO");
    birth->setCursorPosition(0);
    // Typed from the first position into the masked date field, the eight digits read as
    // 01/01/0202.
    QTest::keyClicks(birth, QStringLiteral("01010202"));
    ASSERT_EQ(birth->displayText(), QStringLiteral("01/01/0202"));
    QString told;
    closeNextMessage(told);
    // The save comes straight after typing, with no focus change in between.
    click("PBGUARDAR");

    EXPECT_TRUE(told.contains(QStringLiteral("01/01/0202"))) << told.toStdString();
    // The refused birth date hides the age that was shown for the old one.
    EXPECT_FALSE(age->isVisible());
}

TEST_F(ExpedienteWindow, TerminarInTheListWithNothingUnsavedClosesAtOnce) {
    click("PBCANCELAR");
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(ExpedienteWindow, TheMenuCommandOpensOneRecordWindowOverTheDataFolder) {
    AppContext context;
    context.dataFolder = dir.path();
    ui::CommandRegistry commands;
    int prepared = 0;
    // The callback is given each window the command creates; the count checks it runs once.
    registerRecordWindow(commands, context, [&prepared](QWidget&) { ++prepared; });
    const ui::WindowClass* record = commands.windowClass(QStringLiteral("EXPEDIENTE"));
    ASSERT_NE(record, nullptr);
    // The registry allows one record window at a time.
    EXPECT_EQ(record->instances, ui::Instances::One);
    QWidget owner;
    record->create(owner);
    auto* window = owner.findChild<EXPEDIENTE*>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Expediente"));
}

// A separator the practice's settings change reaches the record's edits: the
// window reads the process's number settings, not settings of its own.
TEST_F(ExpedienteWindow, TheMenuCommandsRecordWindowReadsTheProcesssNumberSettings) {
    AppContext context;
    context.dataFolder = dir.path();
    // Comma decimals and dot thousands, unlike a default setup, so the edit's text shows which
    // settings it read.
    context.numbers.decimalSep = u',';
    context.numbers.thousandsSep = u'.';
    ui::CommandRegistry commands;
    registerRecordWindow(commands, context);
    QWidget owner;
    commands.windowClass(QStringLiteral("EXPEDIENTE"))->create(owner);
    auto* window = owner.findChild<EXPEDIENTE*>();
    ASSERT_NE(window, nullptr);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    window->NUEVO();
    auto* weight = ui::require<INLINECALCSLE>(window, QStringLiteral("NPESOHAB"));
    weight->setFocus();
    // Typing 72 and moving focus to NPESOMAX makes the edit format its value as "72,0" with the
    // context's comma.
    QTest::keyClicks(weight, QStringLiteral("72"));
    ui::require(window, QStringLiteral("NPESOMAX"))->setFocus();
    EXPECT_EQ(weight->text().trimmed(), QStringLiteral("72,0"));
}

// A table the start passed over (damaged, or its memo file lost) keeps the
// record window from opening: the user is told which file failed and the way
// back to the data: the restore for the practice's tables, a new start for a
// table the program ships and puts back.
struct UnreadableTableCase {
    const char* name;
    const char* table;
    // (kept below)
    bool memoLost;  // else the table's header is damaged
    const char* says;
    const char* advice;
};

// The folder holds no backup.
const char* const kRestoreWay =
    "No hay ningún respaldo en la carpeta Respaldo del que recuperar la información.";
const char* const kRestartWay =
    "Salga del programa y vuelva a iniciarlo, con el programa cerrado en las demás estaciones: "
    "al iniciar repone esta tabla con la copia que trae el programa.";

// "Expedientes" over the folder, which must refuse to open: what it told.
QString refusedOpening(const std::string& folder) {
    // A bare AppContext naming only the data folder, as the menu command receives it.
    AppContext context;
    context.dataFolder = folder;
    ui::CommandRegistry commands;
    registerRecordWindow(commands, context);
    QWidget owner;
    QString told;
    // Queued before create, since the refusal is shown while the window is being built.
    closeNextMessage(told);
    // create gives null when the window refuses to open, and no EXPEDIENTE is left under the
    // owner.
    EXPECT_EQ(commands.windowClass(QStringLiteral("EXPEDIENTE"))->create(owner), nullptr);
    EXPECT_EQ(owner.findChild<EXPEDIENTE*>(), nullptr);
    return told;
}

class UnreadableRecordTable : public RecordFolderTest,
                              public ::testing::WithParamInterface<UnreadableTableCase> {};

TEST_P(UnreadableRecordTable, KeepsTheRecordWindowFromOpeningWithTheWayBackTold) {
    const std::string table = xbase::resolvePath(dir.path(), GetParam().table);
    if (GetParam().memoLost) {
        // The memo companion is found whatever the case of its name; removing it must succeed for
        // the case to mean anything.
        ASSERT_TRUE(std::filesystem::remove(xbase::findCompanion(table, xbase::Companion::Memo)));
    } else {
        std::fstream file(table, std::ios::in | std::ios::out | std::ios::binary);
        // Zeroes the first 32 bytes, the start of the table's header, so the table no longer
        // opens.
        file.write(std::string(32, '\0').data(), 32);
    }
    const QString told = refusedOpening(dir.path());
    EXPECT_EQ(told.toStdString(), std::string(GetParam().says) + "\n" + GetParam().advice);
    // Named once, whatever the letter case of its files in the folder.
    const QString stem = QString::fromUtf8(GetParam().table).section(QLatin1Char('.'), 0, 0);
    // The file's stem, counted without regard to letter case, must appear exactly once in the
    // message.
    EXPECT_EQ(told.count(stem, Qt::CaseInsensitive), 1);
}

// The Pacientes cases hold the practice's data and get the restore advice. VpIngreds is a table
// the program ships, and its advice is a restart.
INSTANTIATE_TEST_SUITE_P(
    Start, UnreadableRecordTable,
    ::testing::Values(
        UnreadableTableCase{"damaged header", "Pacientes.DBF", false,
                            "No se puede abrir el expediente: El archivo Pacientes.DBF está "
                            "dañado.",
                            kRestoreWay},
        UnreadableTableCase{"lost memo file", "Pacientes.DBF", true,
                            "No se puede abrir el expediente: No se encuentra el archivo "
                            "Pacientes.fpt.",
                            kRestoreWay},
        UnreadableTableCase{"damaged foods", "VpIngreds.Dbf", false,
                            "No se puede abrir el expediente: El archivo VpIngreds.Dbf está "
                            "dañado.",
                            kRestartWay}),
    [](const auto& p) { return testing::caseName(p.param.name); });

// A consultation table gone from the folder: the table named, with what
// brings it back; no table is made in its place.
TEST_F(RecordFolderTest, AMissingConsultationTableIsNamedWithItsWayBack) {
    const std::string table = xbase::resolvePath(dir.path(), "Consulta7.DBF");
    // Consulta7.DBF is deleted outright rather than damaged, which brings the longer message
    // naming the folder.
    ASSERT_TRUE(std::filesystem::remove(table));
    const QString told = refusedOpening(dir.path());
    // The message names the missing file, the data folder to put a copy in, and the restore
    // advice.
    EXPECT_EQ(told, QStringLiteral("No se puede abrir el expediente: No se encuentra el archivo "
                                   "Consulta7.DBF.\nSi tiene una copia, póngala en la carpeta %1 "
                                   "y vuelva a iniciar el programa.\n%2")
                        .arg(QString::fromStdString(dir.path()), QString::fromUtf8(kRestoreWay)));
    // Refusing to open must not create an empty table in place of the missing one.
    EXPECT_FALSE(std::filesystem::exists(table));
}

}  // namespace
}  // namespace vitaplena
