/*
 * Drives the program's record window as a dietitian would and reads every clinical print back as
 * text from the PDF its preview saved. SetUp copies the reference tables and report definitions
 * into the test folder, stores both patients through a separate RecordModel, and only then opens
 * the window on kToday. The helpers open a patient from the list, type into the pages, save, and
 * capture a preview. A Dialogs object must exist before the button that raises a question or a
 * print is clicked, because it answers those dialogs and names the PDF. Both tests run the adult
 * and then the child in one window, so stale data from the first patient would show up in the
 * second patient's prints.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "assessment/windows/assessment_page_makers.h"
#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/combo_cell_editor.h"
#include "controls/datesle.h"
#include "controls/rightsle.h"
#include "diet/recommendation_section.h"
#include "diet/windows/diet_page_makers.h"
#include "diet/windows/recomendacion.h"
#include "diet/windows/recordatorio1.h"
#include "diet/windows/recordet.h"
#include "diet/windows/reportes.h"
#include "foods/food_line.h"
#include "foods/windows/food_line_grid.h"
#include "platform/report/report_preview.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/xtabcontrol.h"
#include "record/windows/expediente.h"
#include "store/app_context.h"
#include "tests/assessment/shipped_record_folder.h"
#include "tests/diet_windows/diet_record_window.h"
#include "tests/platform/report/report_tables.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/cell_typing.h"
#include "tests/support/datafolder.h"
#include "tests/support/dates.h"
#include "tests/support/food_line_columns.h"
#include "tests/support/print_answers.h"

// The clinical prints as a dietitian makes them in the program's record
// window, with every page and the report definitions the program ships: for
// an adult and then a child in the same window, the energy requirement, the
// food guide, a recall, the diet analysis, the diagnosis and the
// recommendations, each print read back from its PDF.
namespace vitaplena {
namespace {

using testing::kLineName;
using testing::kLineQuantity;
using testing::ymd;

// kDateShown is kToday written the way the prints write it, with the day first.
const xbase::Date kToday = ymd(2026, 12, 14);
const QString kDateShown = QStringLiteral("14/12/2026");

// The food-value key that holds the milk's energy per 100 g. The consumed energy the analysis
// prints is worked out from this value.
constexpr int kFoodKcal = 11;

// What is typed for one patient and what the prints must show.
struct PatientCase {
    const char* surnames;
    const char* names;
    xbase::Date born;
    // Selects the child-only branches when typing the assessment and choosing recommendations.
    // Both tests also expect the model's LMENOR to equal it.
    bool minor;
    double height;
    double weight;
    double milkCups;            // cups of milk (240 g, 60 kcal per 100 g) in the recall
    const char* consumed;       // the recall's energy as the analysis prints it
    const char* diagnosis;      // the diagnosis' own title
    const char* diagnosisText;  // a text only this patient's diagnosis prints
};

// The expected consumed energy follows from milkCups: one 240 g cup at 60 kcal per 100 g gives 144
// kcal, so the adult's 2 cups print 288 and the child's 1 cup prints 144.
const PatientCase kAdult{.surnames = "Ruiz Prado",
                         .names = "Ana",
                         .born = ymd(1990, 3, 10),
                         .minor = false,
                         .height = 165,
                         .weight = 60,
                         .milkCups = 2,
                         .consumed = "288",
                         .diagnosis = "Diagnóstico Clínico",
                         .diagnosisText = "Normal"};
// Only this title contains "Pediátrico", and the second test checks that the word appears exactly
// for minors.
const PatientCase kChild{.surnames = "Luna Vega",
                         .names = "Sofía",
                         .born = ymd(2018, 5, 20),
                         .minor = true,
                         .height = 128,
                         .weight = 26,
                         .milkCups = 1,
                         .consumed = "144",
                         .diagnosis = "Diagnóstico Clínico Pediátrico",
                         .diagnosisText = "8 a. 7 m."};

// The answers to a print's dialogs, its preview saved as PDF.
class Dialogs : public testing::PrintAnswers {
  public:
    // Deletes any PDF left by an earlier print, so printed() cannot read a stale file as this
    // preview.
    explicit Dialogs(const QString& pdf) : PrintAnswers(pdf), pdf_(pdf) { QFile::remove(pdf); }
    // The preview's text, empty when no preview opened.
    QString printed() const { return previewed() ? report::testing::pdfText(pdf_) : QString(); }

  private:
    // The path is kept so that printed() can read the saved preview back.
    QString pdf_;
};

class ClinicalPrints : public testing::DietRecordWindowTest {
  protected:
    void SetUp() override {
        DietRecordWindowTest::SetUp();
        for (const char* file : {"Equivalentes.Dbf", "Recomienda.DBF"})
            testing::shipReferenceTable(dir.path(), file);
        // QFile::copy fails if the target already exists or the source is missing, and ASSERT_TRUE
        // then stops SetUp before the window opens.
        for (const char* file : {"GuiaAlim.RPT", "AnalisisDieta.RPT", "Diagnostico.RPT",
                                 "Ninos.RPT", "Recomendaciones.RPT"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VITAPLENA_REPORTS_DIR "/") + file,
                                    QString::fromStdString(dir.path() + "/" + file)));
        // Foods and patients are stored before openWindow, so the window's patient list already
        // holds both patients when open() searches it.
        addFoods();
        storePatients();
        app_.settings.CNOMUSUARIO = QStringLiteral("Consultorio Vida Plena");
        openWindow(kToday);
    }

    void addFoods() {
        auto foods = testing::openTable(dir.path(), testing::kFoods);
        // The table row and the in-memory ingredient and unit lists describe the same food with
        // the same 240 g cup, so they must change together.
        testing::addFood(*foods, 1, "Leche", "taza", 240, 1,
                         {.AGUA = true, .HUMEDAD = 88, .values = {{kFoodKcal, 60}}});
        app_.lists.AINGREDS.push_back({QStringLiteral("Leche"), 1, QStringLiteral("taza"), 240, 1});
        app_.lists.ANOMBRESINGREDS.append(QStringLiteral("Leche"));
        app_.lists.AUNIDADES = {QStringLiteral("g"), QStringLiteral("taza")};
    }
    void storePatients() {
        // A separate model on the same folder, with kToday as its clock. The save callback answers
        // every question with false, and the save must still report Saved.
        RecordModel model(dir.path(), testing::kFoods, [] { return kToday; });
        for (const PatientCase* c : {&kAdult, &kChild}) {
            model.NUEVO();
            PatientRow& row = model.record().pages;
            row.CAPELLIDOS = QString::fromUtf8(c->surnames);
            row.CNOMBRES = QString::fromUtf8(c->names);
            row.DNACIMIENTO = c->born;
            row.CSEXO = QStringLiteral("M");
            // The row is filled directly rather than through the page, so the changed-data flag is
            // set by hand.
            model.record().personalesModificado = true;
            ASSERT_EQ(model.PBGUARDAR([](const QString&, const QString&) { return false; }).outcome,
                      SaveOutcome::Saved);
        }
    }

    // The page of that name, shown.
    template <typename T = QWidget>
    T* show(const char* page) const {
        // Events are processed after the tab switch, so the page's show handling runs before the
        // caller types into it.
        auto* shown = control<T>(window_.get(), page);
        control<QTabWidget>(window_.get(), "TABDATOS")->setCurrentWidget(shown);
        QCoreApplication::processEvents();
        return shown;
    }
    // The patient of the list whose surnames are those, opened.
    void open(const PatientCase& c) {
        auto* list = control<QTableView>(window_.get(), "BRPACIENTES");
        // Every row is compared and the last match is selected. The cell in column 1 is trimmed
        // before it is compared with the surnames.
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (list->model()->index(row, 1).data().toString().trimmed() ==
                QString::fromUtf8(c.surnames))
                list->selectRow(row);
        }
        click(window_.get(), "PBSIGUIENTE");
        ASSERT_TRUE(window_->inRecordMode());
    }
    // "&Guardar" of the window, every question answered Yes.
    void save() {
        // Created before the click so that any question raised by saving is answered. No print is
        // expected, hence the unused PDF name; the failure message lists any dialog texts.
        Dialogs dialogs(pdf("nada"));
        click(window_.get(), "PBGUARDAR");
        EXPECT_FALSE(window_->model().hasUnsavedChanges())
            << dialogs.texts().join('|').toStdString();
    }
    // The text of the preview a button opens; a message instead fails.
    QString preview(QWidget* in, const char* button, const char* name) {
        // Any message collected means the print was refused, so the expectation fails, and
        // printed() returns empty when no preview opened.
        Dialogs dialogs(pdf(name));
        click(in, button);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        return dialogs.printed();
    }
    QString pdf(const char* name) const {
        return QString::fromStdString(dir.path() + "/" + name + ".pdf");
    }

    // The weight and height of today's evaluation, and the energy requirement.
    void typeAssessment(const PatientCase& c) {
        QWidget* page = show("EVANTROPOMETRICA");
        click(page, "NUEVO");
        control<RIGHTSLE>(page, "NALTURA")->setNumber(c.height);
        control<RIGHTSLE>(page, "NPESO")->setNumber(c.weight);
        // setNumber alone does not behave like a user leaving the field, so a tab focus-out is
        // sent to the weight control.
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(control(page, "NPESO"), &left);
        page = show("ACTFISICA");
        click(page, "NUEVO");
        // The child's level is picked by item data, not by position. setCurrentIndex does not emit
        // activated in Qt, so the signal is emitted by hand.
        if (c.minor) {
            auto* levels = control<QComboBox>(page, "CBDIAGNOSTICO");
            const int index = levels->findData(2);
            levels->setCurrentIndex(index);
            emit levels->activated(index);
        } else {
            control<RIGHTSLE>(page, "NDESCANSO")->setNumber(24);
            // Moving focus away from NDESCANSO and processing events lets its focus-out handling
            // run before the caller saves.
            control(page, "NGENFERMEDAD")->setFocus();
            QCoreApplication::processEvents();
        }
    }
    // A day-1 recall of today: cups of milk at breakfast.
    void typeRecall(double cups) {
        SCOPED_TRACE("recall");
        auto* page = show<RECORDATORIO1>("RECORDATORIO1");
        click(page, "NUEVO");
        // Meal 1 takes the breakfast line. The window is activated and awaited first, because
        // typed keys go to the active window.
        FoodLineGrid& grid = *page->meal(1)->ODBALIMENTOS();
        page->TRECORDET()->setCurrentIndex(0);
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        // The name is typed before the quantity, and each cell is accepted before the next one is
        // typed.
        for (const auto& [column, text] : {std::pair{kLineName, QStringLiteral("Leche")},
                                           std::pair{kLineQuantity, QString::number(cups)}}) {
            testing::typeIntoCell(grid, grid.lines().index(0, column), text);
            testing::acceptTypedCell();
        }
    }
    // Two titles of the catalogue chosen between an opening and a closing text.
    QStringList chooseRecommendations(const PatientCase& c) {
        auto* page = show<RECOMENDACION>("RECOMENDACION");
        click(page, "NUEVO");
        QTest::keyClicks(page->RECINICIAL(), QStringLiteral("Inicio para ") + c.surnames);
        QTest::keyClicks(page->RECFINAL(), QStringLiteral("Cierre para ") + c.surnames);
        BBROWSERPME& list = *page->BBRRECOMS();
        QStringList titles;
        for (int row = 0; row < 2; ++row) {
            const QModelIndex cell = page->OBRECOMEND().index(row, kChosenTitle);
            list.setCurrentIndex(cell);
            list.edit(cell);
            // The adult picks catalogue rows 0 and 1 and the child rows 3 and 4, so the two
            // patients' printed titles differ.
            list.findChild<ComboCellEditor*>()->setCurrentIndex(c.minor ? 3 + row : row);
            EXPECT_TRUE(list.commitEdit());
            QCoreApplication::processEvents();
            // Flushing deferred deletes destroys the closed editor, so the next row's findChild
            // cannot return the old one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The title is read back from the model after the commit, because the print must show
            // exactly that text.
            titles << page->OBRECOMEND().value(row, kChosenTitle).toString().trimmed();
        }
        return titles;
    }
};

TEST_F(ClinicalPrints, EachPatientsPrintsShowTheirOwnGuideAnalysisDiagnosisAndRecommendations) {
    const PatientCase* before = nullptr;
    QString energyBefore;
    for (const PatientCase* c : {&kAdult, &kChild}) {
        SCOPED_TRACE(c->surnames);
        // From the second patient on, the window is still in record mode, so cancelling returns it
        // to the list before open().
        if (window_->inRecordMode()) click(window_.get(), "PBCANCELAR");
        open(*c);
        EXPECT_EQ(window_->model().facts().LMENOR, c->minor);
        typeAssessment(*c);
        // The guide page takes this requirement, so it must be positive before the guide is
        // started.
        ASSERT_GT(window_->model().facts().NGET, 0);
        save();

        QWidget* guide = show("GUIAALIMENTARIA");
        click(guide, "NUEVO");
        const int kcal = control<QLineEdit>(guide, "NGET")->text().trimmed().toInt();
        ASSERT_GT(kcal, 1000);
        // The requirement is formatted with a thousands comma as the prints show it: 1850 becomes
        // "1,850", and 2005 becomes "2,005" because of the zero padding to three digits. The check
        // on kcal above 1000 keeps this format meaningful.
        const QString energy =
            QStringLiteral("%1,%2").arg(kcal / 1000).arg(kcal % 1000, 3, 10, QChar('0'));
        save();
        const QString guidePrint = preview(guide, "PVISTAPREVIA", "guia");
        const QString name = QString::fromUtf8(c->names) + " " + QString::fromUtf8(c->surnames);
        EXPECT_TRUE(guidePrint.contains(energy + QStringLiteral(" kcal")))
            << guidePrint.toStdString();

        typeRecall(c->milkCups);
        save();

        auto* reports = show<REPORTES>("REPORTES");
        click(reports, "SELECCIONA");
        // The selected report date must be kToday, the day the assessment, guide and recall were
        // saved under.
        ASSERT_EQ(reports->DFECHA(), kToday);
        // Tab 0 of TANALISISDIETA prints the diet analysis and tab 1 prints the diagnosis.
        reports->TANALISISDIETA()->setCurrentIndex(0);
        const QString analysis =
            preview(reports->TANALISISDIETA()->currentWidget(), "VISTAPREVIA", "analisis");
        reports->TANALISISDIETA()->setCurrentIndex(1);
        const QString diagnosis =
            preview(reports->TANALISISDIETA()->currentWidget(), "VISTAPREVIA", "diagnostico");

        const QStringList titles = chooseRecommendations(*c);
        save();
        const QString advice = preview(show("RECOMENDACION"), "VPREVIA", "recomendaciones");

        // Every print must name the current patient and the date. From the second patient on, none
        // may show the previous patient's surnames or energy, which would mean data was carried
        // over in the window.
        for (const QString& text : {guidePrint, analysis, diagnosis, advice}) {
            EXPECT_TRUE(text.contains(name)) << text.toStdString();
            EXPECT_TRUE(text.contains(kDateShown)) << text.toStdString();
            if (before != nullptr) {
                EXPECT_FALSE(text.contains(QString::fromUtf8(before->surnames)))
                    << text.toStdString();
                EXPECT_FALSE(text.contains(energyBefore + QStringLiteral(" kcal")))
                    << text.toStdString();
            }
        }
        EXPECT_TRUE(analysis.contains(energy + QStringLiteral(" kcal"))) << analysis.toStdString();
        // The analysis must show both the required energy and the recall's consumed energy worked
        // out from the milk cups.
        EXPECT_TRUE(analysis.contains(QString::fromLatin1(c->consumed) + QStringLiteral(" kcal")))
            << analysis.toStdString();
        EXPECT_TRUE(diagnosis.contains(QString::fromUtf8(c->diagnosis))) << diagnosis.toStdString();
        EXPECT_TRUE(diagnosis.contains(QString::fromUtf8(c->diagnosisText)))
            << diagnosis.toStdString();
        for (const QString& shown : QStringList{QStringLiteral("Inicio para ") + c->surnames,
                                                QStringLiteral("Cierre para ") + c->surnames} +
                                        titles)
            EXPECT_TRUE(advice.contains(shown)) << shown.toStdString();
        // Remembered so that the next patient's prints can be checked against this one.
        before = c;
        energyBefore = energy;
    }
}

// A new patient whose birth date is typed after "N&uevo" of the record
// window, the energy page never opened: the diagnosis is the one of the age
// typed, not of the age of 0 the pages were started with.
TEST_F(ClinicalPrints, ANewPatientsDiagnosisFollowsTheBirthDateTypedWithTheEnergyPageNeverOpened) {
    for (const PatientCase* c : {&kAdult, &kChild}) {
        SCOPED_TRACE(c->surnames);
        if (window_->inRecordMode()) click(window_.get(), "PBCANCELAR");
        // NUEVO starts blank pages. The "Nueva" prefix keeps the new surnames distinct from the
        // stored patients in the list.
        window_->NUEVO();
        QWidget* personal = show("PERSONALES");
        QTest::keyClicks(control(personal, "CAPELLIDOS"), QStringLiteral("Nueva ") + c->surnames);
        QTest::keyClicks(control(personal, "CNOMBRES"), QStringLiteral("Marta"));
        auto* birth = control<DATESLE>(personal, "DNACIMIENTO");
        birth->setFocus();
        birth->selectAll();
        const QString ymd = QString::fromStdString(c->born.dtos());
        // dtos gives year, month and day as digits, which are reordered into day, month and year
        // for the date field's typing order.
        QTest::keyClicks(birth, ymd.mid(6, 2) + ymd.mid(4, 2) + ymd.left(4));  // as dd/mm/yyyy
        auto* sex = control<QComboBox>(personal, "CSEXO");
        // Moving focus to the sex combo makes the date field lose focus and take the typed date.
        // Processing events lets that happen before the sex is chosen.
        sex->setFocus();
        QCoreApplication::processEvents();
        sex->setCurrentIndex(sex->findText(QStringLiteral("Mujer")));
        emit sex->activated(sex->currentIndex());
        save();
        // After saving, the minor flag must follow the typed birth date, not the age of 0 the
        // pages were started with.
        EXPECT_EQ(window_->model().facts().LMENOR, c->minor);

        auto* reports = show<REPORTES>("REPORTES");
        click(reports, "NUEVO");
        reports->TANALISISDIETA()->setCurrentIndex(1);
        const QString diagnosis =
            preview(reports->TANALISISDIETA()->currentWidget(), "VISTAPREVIA", "diagnostico");
        EXPECT_TRUE(diagnosis.contains(QString::fromUtf8(c->diagnosis))) << diagnosis.toStdString();
        // Checked in both directions, so an adult whose diagnosis printed the pediatric title
        // would also fail.
        EXPECT_EQ(diagnosis.contains(QStringLiteral("Pediátrico")), c->minor)
            << diagnosis.toStdString();
        EXPECT_TRUE(diagnosis.contains(QStringLiteral("Nueva ") + c->surnames))
            << diagnosis.toStdString();
    }
}

}  // namespace
}  // namespace vitaplena
