/*
 * Drives the weight-history and family-history pages through the patient table in the base
 * fixture's folder. Each test creates a patient row and then clicks or types on the page. It then
 * takes the page's values into the record, writes them with that page's update call, and shows the
 * row again as read back from the table. SetUp rebuilds the station on the folder after the base
 * fixture's own setup has run, so each test works on its own station.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "controls/numbersettings.h"
#include "platform/ui/layout_builder.h"
#include "record/patient_numbers.h"
#include "record/patient_pages.h"
#include "record/patient_writers.h"
#include "record/windows/antropometrica.h"
#include "record/windows/familiares.h"
#include "tests/record/patient_test_folder.h"

// The family-history and weight-history pages over a real "Pacientes.DBF":
// what the user leaves on a page, saved into the patient's row and loaded
// back onto the page.
namespace vitaplena {
namespace {

using testing::PatientFolderTest;
using testing::Station;

struct PatientPagesTable : PatientFolderTest {
    // A new patient's row, as a first save leaves it; its number.
    uint32_t newPatient(PatientRecord& record) {
        // Only the surname is set after the init call. GENERAPACIENTE then adds the row and gives
        // back the number that later reads use to find it.
        INITPACIENTE(record);
        record.pages.CAPELLIDOS = QStringLiteral("Núñez");
        return GENERAPACIENTE(record, *station->pacientes, *station->settings, neverAsked());
    }
    // The row of patient as the next opening loads it.
    PatientRow loaded(uint32_t patient) {
        auto table = rowOf(patient);
        PatientRecord record;
        // The row is read into a fresh record, so a page shown from it sees only what the table
        // kept and nothing left in memory by the test.
        F2MPACIENTE(record, *table);
        return record.pages;
    }
    template <typename T = QWidget>
    static T* control(const QWidget* page, const char* name) {
        return ui::require<T>(page, QString::fromUtf8(name));
    }

    void SetUp() override {
        PatientFolderTest::SetUp();
        station = std::make_unique<Station>(dir.path());
    }
    std::unique_ptr<Station> station;
};

TEST_F(PatientPagesTable, UnansweredYesNoQuestionsComeBackAsNoAndOtherQuestionsUnanswered) {
    NumberSettings settings;
    ANTROPOMETRICA page(nullptr, settings);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    PatientRecord record;
    const uint32_t patient = newPatient(record);
    page.showRow(record.pages);
    // Only one button in each of two groups is clicked. The cost and change questions are left
    // untouched, so the checks below show what an unanswered yes/no question becomes after a save
    // and load.
    QTest::mouseClick(control<QRadioButton>(&page, "RBSEMANAL"), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>(&page, "RBPROBSI"), Qt::LeftButton);
    record.pages = page.values(record.pages);
    ACTUALIZAANTROPOMET(record, *station->pacientes);

    // The page is shown again from the stored row, not from the record in memory.
    page.showRow(loaded(patient));
    const struct {
        const char* button;
        bool checked;
    } expected[] = {
        {"RBCOSTSI", false},    {"RBCOSTNO", true}, {"RBSEMANAL", true},     {"RBPROBSI", true},
        {"RBPROBNO", false},    {"RBMODSI", false}, {"RBMODNO", true},       {"RBBAJOPESO", false},
        {"RBSOBREPESO", false}, {"RBBAJAR", false}, {"RBMANTENERSE", false},
    };
    for (const auto& c : expected)
        EXPECT_EQ(control<QRadioButton>(&page, c.button)->isChecked(), c.checked) << c.button;
}

TEST_F(PatientPagesTable, TheFamilyHistoryIsStoredInLinesEndingInCrLfAndShownBackInLines) {
    FAMILIARES page(nullptr, [] { return 40u; });
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    PatientRecord record;
    const uint32_t patient = newPatient(record);
    page.showRow(record.pages);
    QTest::mouseClick(control<QCheckBox>(&page, "LARTERIAL"), Qt::LeftButton);
    auto* history = control<QPlainTextEdit>(&page, "CPPATOLOGICOS");
    history->setFocus();
    QTest::keyClicks(history, QStringLiteral("Losartan"));
    // Return splits the text into two lines. The table stores the break as CR LF, while the editor
    // gives it back as a plain line feed.
    QTest::keyClick(history, Qt::Key_Return);
    QTest::keyClicks(history, QStringLiteral("Acido folico"));
    record.pages = page.values(record.pages);
    ACTUALIZAFAMILIARES(record, *station->pacientes);

    EXPECT_EQ(rowOf(patient)->getString("APERSPAT"), "Losartan\r\nAcido folico");
    // An empty row clears the page first. The text and checkbox states checked next can then only
    // have come from the table.
    page.showRow({});
    page.showRow(loaded(patient));
    EXPECT_EQ(history->toPlainText(), QStringLiteral("Losartan\nAcido folico"));
    EXPECT_TRUE(control<QCheckBox>(&page, "LARTERIAL")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(&page, "LGOTA")->isChecked());
}

}  // namespace
}  // namespace vitaplena
