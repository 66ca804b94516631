/*
 * Tests the symptoms page HABITOS2 on a data folder: its layout, how values it shows come back
 * through takeValues, what marks it modified, and the symptoms text of what it holds. Habitos2Page
 * builds the page from makeHABITOS2 on the fixture's model and settings. Its values() reaches into
 * the model's HABITOS2 section, so the tests read what takeValues writes there. Tests that need
 * stored data call storeConsultation before openPatient. openPatient selects the patient, shows
 * the section's values and leaves the page in its history view.
 */
#include "record/windows/habitos2.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "controls/browsers.h"
#include "controls/datesle.h"
#include "platform/ui/date_text.h"
#include "platform/ui/dialog_units.h"
#include "record/consultation_sections.h"
#include "record/symptoms_text.h"
#include "tests/record_windows/dated_page_folder.h"
#include "tests/record_windows/laid_out_controls.h"
#include "tests/record_windows/marking_steps.h"
#include "tests/record_windows/section_fields.h"

// The symptoms page offscreen over the section HABITOS2 of a data folder
// made by the program: its layout, its values through it and back, what
// marks it modified, and the symptoms text of what it holds.
namespace vitaplena {
namespace {

using testing::ymd;

// The consultation table of this page, used both in the expected layout and by storeConsultation.
const std::string kTable = "Consulta3.DBF";

class Habitos2Page : public testing::DatedPageOnFolder<HABITOS2> {
  public:
    Habitos2Page()
        : DatedPageOnFolder(makeHABITOS2, [](DatedPageOnFolder& f) {
              // The factory gets the fixture, so the page is built on the same model and settings
              // the tests later read.
              return std::make_unique<HABITOS2>(nullptr, *f.model, f.settings);
          }) {}

    QCheckBox* box(const char* name) const { return control<QCheckBox>(name); }
    // A reference into the model's section, not a copy: assigning to it, as the round-trip test
    // does, clears the values the page last took.
    DatedPageValues& values() const { return model->section("HABITOS2")->page(); }
    // The page opened on the patient, as the record window leaves it.
    void openPatient() {
        // A fatal assertion here ends only this helper, so a patient that cannot be selected fails
        // the test without showing anything.
        ASSERT_TRUE(model->selectPatient(patient));
        page->showValues(values());
        // TABLA switches to the history view, which is why tests that click boxes call FORMA or
        // NUEVO afterwards.
        page->TABLA();
    }
};

TEST_F(Habitos2Page, IsBuiltFromItsLayoutWithEveryControlInIdOrder) {
    // Each row gives the id, the name, the stored field (empty for controls that store nothing),
    // the caption (null where the control has none), a flag and the rectangle. ALIMINTOL is the
    // field that CINTOLERANCIA shows, as the stored-consultation test confirms.
    const testing::LaidOutControl expected[] = {
        {100, "FIXEDTEXT9", "", "Alimentos que le ocasionan intolerancia o malestar", false,
         QRect(12, 5, 114, 28)},
        {101, "CINTOLERANCIA", "ALIMINTOL", nullptr, false, QRect(132, 5, 396, 17)},
        {102, "CMASTICACION", "MASTICACIO", "Problemas de Masticación", false,
         QRect(18, 38, 106, 28)},
        {103, "CSALIVACION", "SALIVACION", "Problemas de Salivación", false,
         QRect(160, 38, 106, 28)},
        {104, "CDEGLUCION", "DEGLUCION", "Problemas de Deglución", false, QRect(300, 38, 106, 28)},
        {105, "CSABOR", "SABOR", "Alteraciones en la percepción del sabor", false,
         QRect(416, 77, 106, 28)},
        {106, "CNAUSEA", "NAUSEA", "Náusea", false, QRect(18, 67, 106, 28)},
        {107, "CASCO", "ASCO", "Sensación de asco", false, QRect(162, 72, 106, 27)},
        {108, "CVOMITO", "VOMITO", "Vómito", false, QRect(300, 72, 106, 27)},
        {109, "CMAREOS", "MAREOS", "Mareos", false, QRect(416, 110, 106, 28)},
        {110, "CREFLUJO", "REFLUJO", "Reflujo", false, QRect(18, 102, 106, 27)},
        {111, "CGASTRITIS", "GASTRITIS", "Gastritis", false, QRect(162, 105, 106, 27)},
        {112, "CCOLITIS", "COLITIS", "Colitis", false, QRect(300, 105, 106, 27)},
        {113, "CESTRENIMIENTO", "ESTRNIMIEN", "Estreñimiento", false, QRect(18, 136, 106, 28)},
        {114, "CDIARREA", "DIARREA", "Diarrea", false, QRect(162, 138, 106, 28)},
        {115, "CFLATULENCIA", "FLATULEN", "Flatulencia", false, QRect(300, 138, 106, 28)},
        {116, "CALERGIAS", "ALERGIAS", "Alergias Alimentarias", false, QRect(18, 171, 106, 27)},
        {117, "CGLUCOSA", "GLUCOSA", "Intolerancia a la lactosa", false, QRect(162, 171, 106, 28)},
        {118, "CGLUTEN", "GLUTEN", "Intolerancia al gluten", false, QRect(300, 171, 106, 28)},
        {119, "COINTOLERANCIAS", "OINTOLERAN", "Otras Intolerancias", false,
         QRect(416, 169, 106, 28)},
        {120, "CPOLIFAGIA", "POLIFAGIA", "Polifagia", false, QRect(18, 204, 106, 28)},
        {121, "CPOLIDIPSIA", "POLIDIPSIA", "Polidipsia", false, QRect(162, 204, 106, 28)},
        {122, "CPOLIURIA", "POLIURIA", "Poliuria", false, QRect(300, 204, 106, 28)},
        {123, "CNINGUNA", "NINGUNA", "Ninguna", false, QRect(416, 203, 106, 27)},
        {124, "DFECHA", "FECHA", nullptr, false, QRect(456, 44, 66, 16)},
        {125, "FTXTFECHA", "", "Fecha", false, QRect(416, 44, 34, 16)},
        {126, "NUEVO", "", "&Nuevo", false, QRect(462, 136, 66, 22)},
        {127, "SELECCIONA", "", "S&elecciona", false, QRect(462, 57, 66, 22)},
        {128, "BRTABLA", "", nullptr, false, QRect(4, 7, 450, 227)},
    };
    // The page's caption, name, table and size in dialog units, with 128 as the last id listed
    // above.
    testing::expectLaidOut(*page, {"Síntomas", "HABITOS2", kTable, {538, 242}}, expected, 128);
    // Name and rectangle are not enough here: the date and the browser must also be the program's
    // own control classes.
    EXPECT_NE(qobject_cast<const DATESLE1*>(control("DFECHA")), nullptr);
    EXPECT_NE(qobject_cast<const BBROWSER*>(control("BRTABLA")), nullptr);
}

// The captions stand left of their boxes, a long one wrapped; the whole
// rectangle of a symptom answers a click.
TEST_F(Habitos2Page, AClickOnASymptomsCaptionTicksItsBox) {
    // NUEVO clears the boxes and brings up the form view, so the box starts unticked and can be
    // clicked.
    page->NUEVO();
    QCheckBox* sabor = box("CSABOR");
    // x = 3 is at the far left of the box's rectangle, where the caption stands, not on the tick
    // mark.
    QTest::mouseClick(sabor, Qt::LeftButton, {}, QPoint(3, sabor->height() / 2));
    EXPECT_TRUE(sabor->isChecked());
}

TEST_F(Habitos2Page, EveryValueShownComesBackAsItWas) {
    DatedPageValues shown{ymd(2023, 2, 1), ymd(2023, 2, 1), false, {}};
    shown.set(QStringLiteral("CINTOLERANCIA"), QStringLiteral("Leche, mariscos"));
    // Every other box ticked, so a box shown in the wrong place shows.
    int index = 0;
    // Alternating ticks (first on, second off, and so on) make any two neighbouring boxes that
    // swap places fail the check.
    for (const SymptomBox& symptom : symptomBoxes())
        shown.set(QString::fromLatin1(symptom.property), index++ % 2 == 0);

    page->showValues(shown);
    // Emptied before takeValues, so everything checked below must have come back from the
    // controls.
    values() = {};
    page->takeValues();

    EXPECT_EQ(values().DFECHA, ymd(2023, 2, 1));
    EXPECT_FALSE(values().LMODIFICADO);
    EXPECT_EQ(control<QLineEdit>("CINTOLERANCIA")->text(), QStringLiteral("Leche, mariscos"));
    EXPECT_EQ(values().value(QStringLiteral("CINTOLERANCIA")).toString(),
              QStringLiteral("Leche, mariscos"));
    index = 0;
    for (const SymptomBox& symptom : symptomBoxes()) {
        SCOPED_TRACE(symptom.property);
        const bool ticked = index++ % 2 == 0;
        EXPECT_EQ(box(symptom.property)->isChecked(), ticked);
        EXPECT_EQ(values().value(QString::fromLatin1(symptom.property)).toBool(), ticked);
    }
    // 23 matches the foods edit plus the 22 boxes with ids 102 to 123, so takeValues adds no other
    // entry.
    EXPECT_EQ(values().values.size(), 23);
}

TEST_F(Habitos2Page, ShowsTheStoredConsultationAndItsHistoryRow) {
    // Writes a record dated 2024-01-10 for the fixture's patient, setting fields by their stored
    // names.
    storeConsultation(kTable, ymd(2024, 1, 10), [](xbase::Table& t) {
        t.putString("ALIMINTOL", "Lactosa");
        t.putLogical("DIARREA", true);
        t.putLogical("NINGUNA", true);
    });
    openPatient();

    EXPECT_EQ(control<QLineEdit>("CINTOLERANCIA")->text(), QStringLiteral("Lactosa"));
    EXPECT_TRUE(box("CDIARREA")->isChecked());
    EXPECT_TRUE(box("CNINGUNA")->isChecked());
    EXPECT_FALSE(box("CMASTICACION")->isChecked());
    // DFECHAF carries the stored date of the consultation on show, and loading it leaves the page
    // unmodified.
    EXPECT_EQ(page->DFECHAF(), ymd(2024, 1, 10));
    EXPECT_FALSE(page->LMODIFICADO());
    const BARRAYSERVER& history = model->section("HABITOS2")->history();
    ASSERT_EQ(history.rowCount(), 1);
    EXPECT_EQ(history.value(0, 0).toDate(), QDate(2024, 1, 10));
    // The history's second column lists the captions of the ticked boxes in box order, joined by a
    // space: DIARREA (114) comes before NINGUNA (123).
    EXPECT_EQ(history.value(0, 1).toString(), QStringLiteral("Diarrea Ninguna"));
    // openPatient leaves the history view up, so the browser shows and the boxes are hidden.
    EXPECT_TRUE(control("BRTABLA")->isVisible());
    EXPECT_FALSE(box("CDIARREA")->isVisible());
}

TEST_F(Habitos2Page, WhatTheUserChangesMarksThePageButNothingTheProgramWrites) {
    // Each step has a description, an action, and whether it must mark the page modified.
    const testing::MarkingStep<Habitos2Page> cases[] = {
        {"typing the foods",
         [](Habitos2Page& t) {
             QTest::keyClicks(t.control("CINTOLERANCIA"), QStringLiteral("Pan"));
         },
         true},
        {"typing in the date",
         [](Habitos2Page& t) {
             // Home puts the cursor at the start, so the typed digits replace the first characters
             // of the date.
             QTest::keyClick(t.control("DFECHA"), Qt::Key_Home);
             QTest::keyClicks(t.control("DFECHA"), QStringLiteral("01"));
         },
         true},
        {"a click on the first box",
         [](Habitos2Page& t) { QTest::mouseClick(t.box("CMASTICACION"), Qt::LeftButton); }, true},
        {"a click on the last box",
         [](Habitos2Page& t) { QTest::mouseClick(t.box("CNINGUNA"), Qt::LeftButton); }, true},
        {"the space bar on a box",
         [](Habitos2Page& t) {
             // The box gets the focus first so that the space key toggles it.
             t.box("CREFLUJO")->setFocus();
             QTest::keyClick(t.box("CREFLUJO"), Qt::Key_Space);
         },
         true},
        {"a box ticked by the program", [](Habitos2Page& t) { t.box("CGLUTEN")->setChecked(true); },
         false},
        {"values shown by the program",
         [](Habitos2Page& t) {
             DatedPageValues shown{ymd(2020, 1, 1), ymd(2020, 1, 1), false, {}};
             shown.set(QStringLiteral("CINTOLERANCIA"), QStringLiteral("Huevo"));
             shown.set(QStringLiteral("CASCO"), true);
             t.page->showValues(shown);
         },
         false},
        {"the history view and back",
         [](Habitos2Page& t) {
             // Switching views is done by the program and must not count as a change.
             t.page->TABLA();
             t.page->FORMA();
         },
         false},
    };
    // NUEVO is the starting action expectMarking is given for the steps.
    testing::expectMarking(
        *this, *page, [this] { page->NUEVO(); }, cases);
}

TEST_F(Habitos2Page, NoBoxExcludesAnother) {
    page->NUEVO();
    QTest::mouseClick(box("CDIARREA"), Qt::LeftButton);
    // NINGUNA clears none of the others, and the others do not clear it.
    QTest::mouseClick(box("CNINGUNA"), Qt::LeftButton);
    QTest::mouseClick(box("CCOLITIS"), Qt::LeftButton);
    EXPECT_TRUE(box("CDIARREA")->isChecked());
    EXPECT_TRUE(box("CNINGUNA")->isChecked());
    EXPECT_TRUE(box("CCOLITIS")->isChecked());
}

// A print reads the page as it stands, changes not yet saved included.
TEST_F(Habitos2Page, TheSymptomsTextReportsTheBoxesAsTheyStandOnThePage) {
    storeConsultation(kTable, ymd(2024, 1, 10),
                      [](xbase::Table& t) { t.putLogical("ASCO", true); });
    openPatient();
    // openPatient leaves the history view, where the boxes are hidden; FORMA shows them so the
    // click reaches CMASTICACION.
    page->FORMA();
    QTest::mouseClick(box("CMASTICACION"), Qt::LeftButton);

    // Without this the section would still hold only the stored ASCO.
    page->takeValues();

    // The text uses short words rather than the captions and keeps box order: MASTICACIO (102)
    // before ASCO (107).
    EXPECT_EQ(SINTOMAS(values()), QStringLiteral("Masticación Asco"));
}

TEST_F(Habitos2Page, NewStartsABlankConsultationDatedTodayInTheFormView) {
    storeConsultation(kTable, ymd(2024, 1, 10), [](xbase::Table& t) {
        t.putString("ALIMINTOL", "Lactosa");
        t.putLogical("GLUCOSA", true);
    });
    openPatient();

    // The button is clicked rather than calling NUEVO, so its connection is tested too.
    control<QPushButton>("NUEVO")->click();

    EXPECT_TRUE(control("CGLUCOSA")->isVisible());
    EXPECT_FALSE(control("BRTABLA")->isVisible());
    EXPECT_FALSE(box("CGLUCOSA")->isChecked());
    EXPECT_TRUE(control<QLineEdit>("CINTOLERANCIA")->text().isEmpty());
    // The date control shows today while DFECHAF stays empty, since the new consultation has no
    // stored date yet.
    EXPECT_EQ(control<DATESLE1>("DFECHA")->date(), kToday);
    EXPECT_TRUE(page->DFECHAF().empty());
    EXPECT_FALSE(page->LMODIFICADO());
}

}  // namespace
}  // namespace vitaplena
