/*
 * Tests drive the diagnosis page through a live EXPEDIENTE window, with a clock fixed at kToday.
 * The fixture stores one patient through RecordModel and writes two diagnosis rows straight into
 * Consulta7.DBF before the window is built, so the window reads them when it opens. Most tests
 * open that patient with PBSIGUIENTE, switch TABDATOS to the page, and act through its buttons and
 * checkboxes. They then check the widgets, the page's LMODIFICADO flag, and the rows read back by
 * storedOn under the table's PRINCIPAL order.
 */
#include "record/windows/diagnostico.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>

#include "controls/browsers.h"
#include "controls/datesle.h"
#include "platform/ui/layout_builder.h"
#include "record/windows/expediente.h"
#include "store/consultation_tables.h"
#include "tests/record/new_patient.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/dates.h"
#include "xbase/table.h"

// The diagnosis page inside the record window, offscreen, over a folder
// where one patient has diagnoses of two dates.
namespace vitaplena {
namespace {

using testing::kFoods;
using testing::RecordFolderTest;
using testing::ymd;

// The window's clock returns kToday, so NUEVO dates a blank form with it. kOlder and kNewer both
// come before it, which gives the history a known newest-first order: kNewer, then kOlder.
const xbase::Date kToday = ymd(2024, 6, 15);
const xbase::Date kOlder = ymd(2024, 1, 20);
const xbase::Date kNewer = ymd(2024, 4, 2);

class DiagnosticoPage : public RecordFolderTest {
  protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        storePatient();
        // Each row ticks exactly one logical field, named by the second argument, so the history
        // can tell the two rows apart by their condition.
        storeDiagnosis(kOlder, "DGOBESIDAD", "Sobrepeso.");
        // The text is stored with CRLF line ends. The opening test expects the edit to show it
        // with "\n" alone.
        storeDiagnosis(kNewer, "DGGOTA", "Gota en el pie.\r\nDieta baja en purinas.");
        // The clock lambda pins "today" so that the date a new diagnosis takes does not depend on
        // the day the test runs.
        window_ = std::make_unique<EXPEDIENTE>(nullptr, dir.path(), kFoods, numbers_,
                                               [] { return kToday; });
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override { window_.reset(); }

    void storePatient() {
        RecordModel model(dir.path(), kFoods, [] { return kToday; });
        // saveNewPatient returns the new patient's number. Zero would leave the diagnosis rows
        // below keyed to no patient, so the test stops there.
        patient_ = static_cast<int>(testing::saveNewPatient(model, {"Lara", "Inés"}));
        ASSERT_NE(patient_, 0);
    }

    void storeDiagnosis(xbase::Date date, const char* ticked, const char* text) {
        // A fresh table handle for each row: append, fill the key fields NUMERO and FECHA, tick
        // the named field, set the text, and commit.
        auto table = xbase::Table::open(dir.path() + "/Consulta7.DBF");
        table->append();
        table->putNumber("NUMERO", patient_);
        table->putDate("FECHA", date);
        table->putLogical(ticked, true);
        table->putString("DIAGNOSTIC", text);
        table->commit();
    }

    // Looks the name up anywhere in the window and casts the result to T. onPage below narrows the
    // search to the diagnosis page.
    template <typename T = QWidget>
    T* control(const char* name) {
        return ui::require<T>(window_.get(), QString::fromLatin1(name));
    }
    void click(const char* button) { control<QPushButton>(button)->click(); }
    // findChild returns the first DIAGNOSTICO under the window; the tests rely on the window
    // holding that page.
    DIAGNOSTICO* page() { return window_->findChild<DIAGNOSTICO*>(); }
    template <typename T = QWidget>
    T* onPage(const char* name) {
        return ui::require<T>(page(), QString::fromLatin1(name));
    }

    void openPatient() {
        // With the list showing, PBSIGUIENTE opens the selected patient; here the only one stored.
        click("PBSIGUIENTE");
        ASSERT_TRUE(window_->inRecordMode());
        auto* tabs = control<QTabWidget>("TABDATOS");
        // The page's widgets are visible only while its tab is current, and several tests check
        // isVisible.
        tabs->setCurrentWidget(page());
    }

    // The stored diagnosis of a date, read afresh.
    std::unique_ptr<xbase::Table> storedOn(xbase::Date date) {
        auto table = xbase::Table::open(dir.path() + "/Consulta7.DBF");
        // PRINCIPAL is the order whose key consultationKey builds from patient number and date.
        table->setOrder("PRINCIPAL");
        // Returns null when no row has that key. Otherwise it returns the table positioned on the
        // matching row, so the caller can read its fields directly.
        if (!table->seek(xbase::Value::character(consultationKey(patient_, date)))) return nullptr;
        return table;
    }

    NumberSettings numbers_;
    std::unique_ptr<EXPEDIENTE> window_;
    int patient_ = 0;
};

TEST_F(DiagnosticoPage, IsBuiltFromItsLayoutWithTheConditionsInBoxOrder) {
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->objectName(), QStringLiteral("DIAGNOSTICO"));
    const char* const names[] = {"LDOBESIDAD",       "LDDIABETES1",  "LDDIABETES2",
                                 "LDCARDIOVASCULAR", "LDCOLESTEROL", "LDTRIGLICERIDO",
                                 "LDARTERIAL",       "LDGOTA",       "LDALCOHOL",
                                 "LDCANCER",         "LDCIRROSIS",   "LDRENAL"};
    const char* const captions[] = {"Sobrepeso u Obesidad",
                                    "Diabetes tipo 1",
                                    "Diabetes tipo 2",
                                    "Enfermedades\ncardiovasculares",
                                    "Hipercolesterolemia",
                                    "Hipertrigliceridemia",
                                    "Hipertensión Arterial",
                                    "Gota",
                                    "Alcoholismo",
                                    "Cáncer",
                                    "Cirrosis",
                                    "Insuficiencia Renal"};
    // names and captions are paired index by index, so both arrays must list the boxes in the same
    // order. The name streamed on failure tells which box differs.
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(onPage<QCheckBox>(names[i])->text(), QString::fromUtf8(captions[i])) << names[i];
    EXPECT_TRUE(onPage<QLabel>("FIXEDTEXT1")->font().bold());
    EXPECT_EQ(onPage<QLabel>("FIXEDTEXT1")->text(), QStringLiteral("&Diagnóstico"));
    // The buddy lets the label's "&D" shortcut move focus to the diagnosis text.
    EXPECT_EQ(onPage<QLabel>("FIXEDTEXT1")->buddy(), onPage("CDIAGNOSTICO"));
    EXPECT_EQ(onPage<QPlainTextEdit>("CDIAGNOSTICO")->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(
        control<QTabWidget>("TABDATOS")->tabText(control<QTabWidget>("TABDATOS")->indexOf(page())),
        QStringLiteral("Diagnóstico"));
}

TEST_F(DiagnosticoPage, OpeningThePatientShowsTheNewestDiagnosisAndTheHistoryNewestFirst) {
    openPatient();
    EXPECT_TRUE(onPage<QCheckBox>("LDGOTA")->isChecked());
    EXPECT_FALSE(onPage<QCheckBox>("LDOBESIDAD")->isChecked());
    EXPECT_EQ(onPage<QPlainTextEdit>("CDIAGNOSTICO")->toPlainText(),
              QStringLiteral("Gota en el pie.\nDieta baja en purinas."));
    EXPECT_EQ(onPage<DATESLE1>("DFECHA")->toQDate(), QDate(2024, 4, 2));
    // Filling the form from a stored row must not count as a change by the user.
    EXPECT_FALSE(page()->LMODIFICADO());
    // The history view, not the form, shows first.
    EXPECT_TRUE(onPage<BBROWSER>("BRTABLA")->isVisible());
    EXPECT_FALSE(onPage<QCheckBox>("LDGOTA")->isVisible());
    QAbstractItemModel* rows = onPage<BBROWSER>("BRTABLA")->model();
    ASSERT_EQ(rows->rowCount(), 2);
    // Row 0 is the newest date, shown as dd/mm/yyyy.
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("02/04/2024"));
    // The second column lists the ticked conditions' short names, each followed by a blank.
    EXPECT_EQ(rows->index(0, 1).data().toString(), QStringLiteral("Gota "));
    EXPECT_EQ(rows->index(1, 1).data().toString(), QStringLiteral("Obesidad "));
}

TEST_F(DiagnosticoPage, ChangingTheShownDiagnosisAndSavingUpdatesItsRecord) {
    openPatient();
    // Row 0 is the kNewer diagnosis. SELECCIONA loads it into the form and makes the window's
    // TABLA button visible.
    onPage<BBROWSER>("BRTABLA")->selectRow(0);
    onPage<QPushButton>("SELECCIONA")->click();
    EXPECT_TRUE(onPage<QCheckBox>("LDGOTA")->isVisible());
    EXPECT_TRUE(control("TABLA")->isVisible());
    // click() rather than setChecked, so the page sees it as a user change.
    onPage<QCheckBox>("LDRENAL")->click();
    EXPECT_TRUE(page()->LMODIFICADO());
    click("PBGUARDAR");
    const auto stored = storedOn(kNewer);
    ASSERT_NE(stored, nullptr);
    // The save updated the kNewer row in place. DGGOTA still true shows that the untouched fields
    // were kept.
    EXPECT_TRUE(stored->getLogical("DGRENAL"));
    EXPECT_TRUE(stored->getLogical("DGGOTA"));
    EXPECT_FALSE(page()->LMODIFICADO());
    // After the save, neither the page nor the window's model holds anything unsaved.
    EXPECT_FALSE(window_->model().hasUnsavedChanges());
}

TEST_F(DiagnosticoPage, NuevoOpensABlankFormDatedTodayAndASaveAddsTodaysRecord) {
    openPatient();
    onPage<QPushButton>("NUEVO")->click();
    // NUEVO dates the blank form with the clock's kToday, not with the newest stored date.
    EXPECT_EQ(onPage<DATESLE1>("DFECHA")->toQDate(), QDate(2024, 6, 15));
    EXPECT_FALSE(onPage<QCheckBox>("LDGOTA")->isChecked());
    EXPECT_TRUE(onPage<QPlainTextEdit>("CDIAGNOSTICO")->toPlainText().isEmpty());
    EXPECT_FALSE(page()->LMODIFICADO());
    onPage<QCheckBox>("LDCANCER")->click();
    // Ticking and unticking leaves the box unchecked, yet the page still counts as modified. The
    // save below therefore writes a kToday row whose DGCANCER is false.
    onPage<QCheckBox>("LDCANCER")->click();
    EXPECT_TRUE(page()->LMODIFICADO());
    click("PBGUARDAR");
    const auto stored = storedOn(kToday);
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->getLogical("DGCANCER"));
    // The history grid is re-read after the save: two stored rows plus today's make three.
    EXPECT_EQ(onPage<BBROWSER>("BRTABLA")->model()->rowCount(), 3);
}

TEST_F(DiagnosticoPage, TablaPutsThePageBackInItsHistoryView) {
    openPatient();
    onPage<QPushButton>("NUEVO")->click();
    // TABLA is the window's button, not the page's. It leaves the form for the history view and
    // hides itself.
    click("TABLA");
    EXPECT_TRUE(onPage<BBROWSER>("BRTABLA")->isVisible());
    EXPECT_FALSE(onPage<QCheckBox>("LDGOTA")->isVisible());
    EXPECT_FALSE(control("TABLA")->isVisible());
}

}  // namespace
}  // namespace vitaplena
