/*
 * Tests for the food guide page built on its own over the guide test folder, with patient 2230
 * shown. Each test drives the page through its public slots (NUEVO, TABLA, FORMA, SELECCIONA,
 * PIMPRIME) or through keys typed into the grid. It then checks what the page shows, the guide
 * rows and facts held by the model, how many guides are stored, and which message boxes appeared.
 * Cell typing needs the page to be the active window, so every helper that types first makes sure
 * of that. The print tests write a small report definition into the folder, so that PIMPRIME gets
 * past the missing-definition check to the save and lock checks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/numbersettings.h"
#include "diet/guide_print.h"
#include "diet/windows/guiaalimentaria.h"
#include "platform/report/page_painter.h"
#include "platform/report/rpreport.h"
#include "platform/ui/layout_builder.h"
#include "record/record_error.h"
#include "tests/diet/guide_test_folder.h"
#include "tests/platform/report/report_tables.h"
#include "tests/record/patient_deleted_elsewhere.h"
#include "tests/support/cell_typing.h"
#include "tests/support/message_box_watcher.h"

namespace vitaplena {
namespace {

using testing::kGuidePatient;
using testing::kGuideToday;
using testing::MessageBoxWatcher;
using testing::ymd;

// Fields of the guide grid's table.
constexpr int kEquivalents = 4;
constexpr int kKcal = 5;

// A definition of the guide's print as small as the tests need: one line per
// stored guide the filter lets through, with the patient and the variables.
const char kGuideDefinition[] = R"(report "Guía"
page paper=letter orientation=landscape margins=20,15,20,15
font family="DejaVu Sans" size=9
table Consulta9 file="Consulta9.DBF" order=Principal
join Pacientes file="Pacientes.DBF" tag=EXPEDIENTE key={Consulta9.NUMERO}
variable Usuario
variable dgp
variable ssa
variable Direccion
variable Telefonos
variable Email
variable nPaciente value={0}
variable dFecha
band detail height=8
  field 0 0 200 5 {Usuario + " " + AllTrim(Pacientes.APELLIDOS) + " energia " + Str(Consulta9.GENERTOT,6,0) + " del " + dFecha + " num " + AllTrim(Str(nPaciente,6,0))}
end
)";

// The guide page offscreen over the guide's folder, its patient shown with
// an energy requirement.
class GuidePage : public testing::GuideFolderTest {
  protected:
    // The patient is shown before the page is built, so the page starts from that patient's facts.
    // The NGET of 2230 set here appears as 2250 after NUEVO, the nearest multiple of fifty (2230 /
    // 50 = 44.6, rounded to 45).
    void SetUp() override {
        GuideFolderTest::SetUp();
        app_.dataFolder = dir.path();
        showPatient(2230);
        makePage();
    }
    // The page goes first, so it is gone before the base class tears down the model and folder it
    // was built over.
    void TearDown() override {
        page_.reset();
        GuideFolderTest::TearDown();
    }

    // The old page is destroyed before a new one is made over the same model. The wait for
    // activation is needed because typeIntoCell sends keys that only reach an active window.
    void makePage() {
        page_.reset();
        page_ = std::make_unique<GUIAALIMENTARIA>(nullptr, *model_, settings_, app_);
        page_->resize(1000, 520);
        page_->show();
        QApplication::setActiveWindow(page_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get()));
    }

    // Writes the minimal definition above as GuiaAlim.RPT in the data folder; without this file
    // PIMPRIME only reports the missing definition. A failed ASSERT here returns from this helper,
    // not from the test.
    void writeDefinition() {
        QFile file(QString::fromStdString(dir.path() + "/GuiaAlim.RPT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kGuideDefinition);
    }

    // Types text into the equivalents cell of row (0-based) and accepts it.
    void enter(int row, const QString& text) {
        typeInto(row, text);
        testing::acceptTypedCell();
    }
    // Types text into the equivalents cell of row (0-based): the first key
    // opens its editor.
    void typeInto(int row, const QString& text) {
        // A message box from an earlier step can leave the page inactive, and then the first typed
        // key would not open the cell's editor.
        if (!page_->isActiveWindow()) {
            page_->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get()));
        }
        testing::typeIntoCell(*page_->BGUIAALIM(), page_->OBGUIAALIM().index(row, kEquivalents),
                              text);
    }
    double cell(int row, int field) const {
        return page_->OBGUIAALIM().value(row, field).toDouble();
    }
    QString shown(const char* control) const {
        return ui::require<QLineEdit>(page_.get(), QString::fromLatin1(control))->text().trimmed();
    }

    AppContext app_;
    NumberSettings settings_;
    std::unique_ptr<GUIAALIMENTARIA> page_;
};

// After NUEVO the grid is showing and the stored-guides table is hidden.
TEST_F(GuidePage, NuevoComputesTheGuideAndLeavesThePageModified) {
    page_->NUEVO();
    EXPECT_TRUE(page_->LMODIFICADO());
    EXPECT_EQ(shown("NGET"), QStringLiteral("2250"));
    EXPECT_EQ(shown("NPCTHDEC"), QStringLiteral("60"));
    EXPECT_EQ(cell(0, kEquivalents), guide().rows()[0].NUMEQUIV);
    EXPECT_GT(cell(17, kKcal), 0);
    EXPECT_TRUE(page_->BGUIAALIM()->isVisible());
    EXPECT_FALSE(page_->BRTABLA()->isVisible());
}

TEST_F(GuidePage, ATypedValueIsKeptWithOneDecimalAndComputed) {
    page_->NUEVO();
    const double total = cell(17, kKcal);
    // Row 15's kcal is the equivalents times the group's EQKCAL, and the total in row 17 rises by
    // that same amount. The model's NEETANOL takes the typed 2.6, so row 15 feeds that fact.
    enter(15, QStringLiteral("2.6"));
    EXPECT_DOUBLE_EQ(cell(15, kEquivalents), 2.6);
    EXPECT_DOUBLE_EQ(guide().rows()[15].NUMEQUIV, 2.6);
    EXPECT_DOUBLE_EQ(cell(15, kKcal), 2.6 * groups()[15].EQKCAL);
    EXPECT_DOUBLE_EQ(cell(17, kKcal), total + 2.6 * groups()[15].EQKCAL);
    EXPECT_DOUBLE_EQ(model_->facts().NEETANOL, 2.6);
}

// The 4 entered first is the value every refused text must leave in place, both in the cell and in
// the model's guide rows.
TEST_F(GuidePage, AnEquivalentsValueOutOfRangeIsRefusedAndTheCellKept) {
    page_->NUEVO();
    enter(16, QStringLiteral("4"));
    for (const char* typed : {"-3", "150"}) {
        MessageBoxWatcher boxes;
        typeInto(16, QStringLiteral("1"));
        // The cell's editor, whichever widget holds the focus.
        QLineEdit* editor = nullptr;
        // Keeps the last visible line edit in the grid's viewport, which is the open cell editor
        // whichever widget holds the focus.
        for (QLineEdit* edit : page_->BGUIAALIM()->viewport()->findChildren<QLineEdit*>())
            editor = edit->isVisible() ? edit : editor;
        ASSERT_NE(editor, nullptr) << typed;
        // The out-of-range text is put into the editor directly and committed, instead of being
        // typed key by key. The refusal box must name 99.9, the range's upper bound.
        editor->setText(QString::fromLatin1(typed));
        page_->BGUIAALIM()->commitEdit();
        QTest::qWait(30);
        ASSERT_EQ(boxes.texts().size(), 1) << typed;
        EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("99.9")));
        EXPECT_EQ(cell(16, kEquivalents), 4) << typed;
        EXPECT_EQ(guide().rows()[16].NUMEQUIV, 4) << typed;
    }
}

TEST_F(GuidePage, AnEquivalentsTextThatIsNoNumberIsRefusedNamingTheColumn) {
    page_->NUEVO();
    enter(16, QStringLiteral("4"));
    // "1,5" is refused like the plain words, since only a point is taken as the decimal sign. The
    // closing 1.5 shows the cell still accepts a proper number afterwards.
    for (const char* typed : {"1,5", "dos", "1/2"}) {
        SCOPED_TRACE(typed);
        MessageBoxWatcher boxes;
        enter(16, QString::fromUtf8(typed));
        QTest::qWait(30);
        EXPECT_EQ(
            boxes.texts(),
            QStringList{QStringLiteral("«%1» no es un número válido para «Número de Equivalentes». "
                                       "Escriba números con punto decimal, por ejemplo 1.5.")
                            .arg(QString::fromUtf8(typed))});
        EXPECT_EQ(cell(16, kEquivalents), 4);
        EXPECT_EQ(guide().rows()[16].NUMEQUIV, 4);
    }
    enter(16, QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(cell(16, kEquivalents), 1.5);
    EXPECT_DOUBLE_EQ(guide().rows()[16].NUMEQUIV, 1.5);
}

// Row 12 is typed by hand before the protein share changes. Typing 30 into NPCTPROT moves the
// carbohydrate share from 60 to 45. Row 12 keeps the typed 3 and row 2 is unchanged.
TEST_F(GuidePage, ChangingTheProteinShareDerivesRowsAgainAndKeepsATypedFatsRow) {
    page_->NUEVO();
    enter(12, QStringLiteral("3"));
    const double cereal = cell(2, kEquivalents);
    auto* protein = ui::require<QLineEdit>(page_.get(), QStringLiteral("NPCTPROT"));
    protein->setFocus();
    protein->selectAll();
    QTest::keyClicks(protein, QStringLiteral("30"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown("NPCTHDEC"), QStringLiteral("45"));
    EXPECT_EQ(cell(12, kEquivalents), 3);
    EXPECT_EQ(cell(2, kEquivalents), cereal);  // rows 1-12 follow the energy, not the shares
    EXPECT_TRUE(page_->LMODIFICADO());
    EXPECT_EQ(model_->facts().NPCTPROT, 30);
}

// The guide is saved with row 0 set to 7 and dated 2014-01-05, then the model's NGET is raised to
// 3000. Choosing that guide from the history must show its stored 2250 and the 7, raise no box,
// and leave the page unmodified.
TEST_F(GuidePage, AStoredPastGuideChosenFromTheHistoryShowsAsStored) {
    page_->NUEVO();
    enter(0, QStringLiteral("7"));
    page_->takeValues();
    guide().page().DFECHA = ymd(2014, 1, 5);
    ASSERT_EQ(savePage().outcome, SaveOutcome::Saved);
    ASSERT_TRUE(model_->selectPatient(kGuidePatient));
    model_->facts().NGET = 3000;
    page_->showValues(guide().page());
    page_->CARGA();
    page_->TABLA();
    MessageBoxWatcher boxes;
    page_->SELECCIONA();
    QTest::qWait(30);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(cell(0, kEquivalents), 7);
    EXPECT_EQ(shown("NGET"), QStringLiteral("2250"));
    EXPECT_FALSE(page_->LMODIFICADO());
}

// With no energy, NUEVO followed by the TABLA and FORMA switches must tell the missing energy only
// once.
TEST_F(GuidePage, WithoutEnergyTheBoxIsShownOncePerChange) {
    model_->facts().NGET = 0;
    MessageBoxWatcher boxes;
    page_->NUEVO();
    QTest::qWait(30);
    page_->TABLA();
    page_->FORMA();
    QTest::qWait(30);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().startsWith(QStringLiteral("No tiene Gasto Energético")));
}

// What the user types once the box is answered replaces the first field's
// text, as after "Nuevo" with no box.
TEST_F(GuidePage, AfterTheBoxOfNoEnergyTypingReplacesTheFirstField) {
    // After the no-energy box closes, focus returns to the page's first line edit with all its
    // text selected. Typing "50" therefore replaces the text instead of adding to it.
    model_->facts().NGET = 0;
    MessageBoxWatcher boxes;
    page_->NUEVO();
    ASSERT_EQ(boxes.texts().size(), 1);
    QTRY_VERIFY(page_->isActiveWindow());
    auto* first = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(first, nullptr);
    QTRY_COMPARE(first->selectedText(), first->text());
    QTest::keyClicks(first, QStringLiteral("50"));
    EXPECT_EQ(first->text().trimmed(), QStringLiteral("50"));
}

// Equivalentes.Dbf is deleted and the model reopened, so the group table is faulty from the start.
// The 60 ms wait lets the page's first showing finish before the later calls, and only one box
// naming the file may appear. The grid stays visible all the same.
TEST_F(GuidePage, AFaultyGroupTableIsToldOnceWhenThePageIsFirstShown) {
    page_.reset();
    QFile::remove(QString::fromStdString(dir.path() + "/Equivalentes.Dbf"));
    openModel();
    showPatient(2230);
    MessageBoxWatcher boxes;
    page_ = std::make_unique<GUIAALIMENTARIA>(nullptr, *model_, settings_, app_);
    page_->show();
    QTest::qWait(60);
    page_->NUEVO();
    page_->TABLA();
    page_->FORMA();
    QTest::qWait(30);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("Equivalentes.Dbf")));
    EXPECT_TRUE(page_->BGUIAALIM()->isVisible());
}

// No definition has been written here, so the single box names GuiaAlim.RPT. The guide stays
// unsaved and the page still counts as modified.
TEST_F(GuidePage, AMissingDefinitionPrintsAndStoresNothing) {
    page_->NUEVO();
    MessageBoxWatcher boxes;
    page_->PIMPRIME();
    QTest::qWait(30);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("GuiaAlim.RPT")))
        << boxes.texts().front().toStdString();
    EXPECT_EQ(storedGuides(), 0u);
    EXPECT_TRUE(page_->LMODIFICADO());
}

// One guide is stored first. The date is then changed to 2014-03-01 and the modified flag forced
// on, so PIMPRIME asks whether to save. The watcher answers No, which leaves the stored count at
// 1.
TEST_F(GuidePage, ASaveDeclinedWhenPrintingStoresNothing) {
    writeDefinition();
    page_->NUEVO();
    page_->takeValues();
    ASSERT_EQ(savePage().outcome, SaveOutcome::Saved);
    page_->showValues(guide().page());
    ui::require<QLineEdit>(page_.get(), QStringLiteral("NPCTPROT"))->setText(QStringLiteral("20"));
    guide().page().DFECHA = ymd(2014, 3, 1);
    page_->showValues(guide().page());
    page_->showValues([this] {
        DatedPageValues values = guide().page();
        values.LMODIFICADO = true;
        return values;
    }());
    MessageBoxWatcher boxes;  // answers No
    page_->PIMPRIME();
    QTest::qWait(30);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().startsWith(QStringLiteral("¿Desea guardar")));
    EXPECT_EQ(storedGuides(), 1u);
    EXPECT_TRUE(page_->LMODIFICADO());
}

// A print stopped by another station says that nothing was printed, with
// the icon every print of the record tells its stop with, and stores nothing.
TEST_F(GuidePage, APrintStoppedByAnotherStationSaysNothingWasPrinted) {
    // Each case holds the message expected once the print is stopped, either by a lock another
    // station holds or by the patient being deleted there.
    struct Case {
        const char* what;
        bool deleted;  // else the patient's row is held there
        QString told;
    };
    const Case cases[] = {{"patient's row held", false, printInUseMessage()},
                          {"patient deleted", true, patientDeletedPrintMessage()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeDefinition();
        page_->NUEVO();
        std::unique_ptr<xbase::Table> other;
        if (c.deleted) {
            ASSERT_NO_FATAL_FAILURE(
                testing::deleteAtAnotherStation(dir.path(), kGuidePatient, kGuideToday));
        } else {
            // Another station opens Pacientes.DBF and locks its first record, holding the
            // patient's row while this page tries to print.
            other = testing::Station::open(dir.path(), "Pacientes.DBF");
            other->goTop();
            ASSERT_TRUE(other->lockRecord());
        }
        MessageBoxWatcher boxes;
        page_->PIMPRIME();
        QTest::qWait(30);
        EXPECT_EQ(boxes.texts(), QStringList{c.told});
        EXPECT_EQ(boxes.icons(), QList<QMessageBox::Icon>{QMessageBox::Information});
        EXPECT_EQ(storedGuides(), 0u);
        EXPECT_TRUE(page_->LMODIFICADO());
    }
}

// The print's filter and variables over a stored guide of two patients.
TEST_F(GuidePage, TheReportShowsOnlyThePatientsGuideOfThatDate) {
    // Guides for two patients are stored, and the filter must let through only kGuidePatient's
    // guide of kGuideToday. The second patient's NGET of 1480 would print as 1500 (1480 / 50 =
    // 29.6, rounded to 30), so text without "1500" shows that guide was filtered out.
    writeDefinition();
    page_->NUEVO();
    page_->takeValues();
    ASSERT_EQ(savePage().outcome, SaveOutcome::Saved);
    addPatient(kGuidePatient + 1);
    // The second patient's number is set before NUEVO, so its guide is stored under that number.
    model_->record().NNUMPAC = kGuidePatient + 1;
    model_->facts().NGET = 1480;
    page_->NUEVO();
    page_->takeValues();
    ASSERT_EQ(savePage().outcome, SaveOutcome::Saved);

    report::RPREPORT report(nullptr, QStringLiteral("GuiaAlim.RPT"),
                            QString::fromStdString(dir.path()));
    ASSERT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
    report.FILTEREXPRESSION(guideReportFilter(kGuidePatient, kGuideToday));
    SettingsGlobals settings;
    settings.CNOMUSUARIO = QStringLiteral("Consultorio");
    for (const auto& [name, value] : guideReportVariables(settings, kGuidePatient, kGuideToday))
        report.SETVARIABLEVALUE(name, value);
    report.SETLANDSCAPE(true);
    const QString pdf = QString::fromStdString(dir.path() + "/guia.pdf");
    ASSERT_TRUE(report::writePdf(report.RENDER(), pdf, QStringLiteral("Guía")));
    const QString text = report::testing::pdfText(pdf);
    // The expected line shows the variables as substituted: the user name, the patient's surname
    // from the join, GENERTOT, dFecha in year-month-day digits, and nPaciente.
    EXPECT_TRUE(text.contains(QStringLiteral("Consultorio Pérez energia 2250 del 20140312 num 9")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1500"))) << text.toStdString();
}

}  // namespace
}  // namespace vitaplena
