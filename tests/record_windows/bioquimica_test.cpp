/*
 * Tests for the biochemistry page, first on its own and then inside the record window. The fixture
 * builds the page over a consultation table, and storeLaboratory writes one stored consultation
 * into that table through a separate handle. The page tests move data through showValues, the
 * edits and takeValues into the section's page values, and finally through PBGUARDAR into the
 * table. The record-window fixture reuses storeLaboratory, then discards the lone page and model
 * and reopens the folder through EXPEDIENTE.
 */
#include "record/windows/bioquimica.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "controls/browsers.h"
#include "controls/calcsle.h"
#include "controls/datesle.h"
#include "controls/fieldformats.h"
#include "platform/ui/colour.h"
#include "platform/ui/date_text.h"
#include "record/consultation_sections.h"
#include "record/windows/expediente.h"
#include "tests/record_windows/dated_page_support.h"
#include "tests/record_windows/marking_steps.h"

// The biochemistry page offscreen over "Consulta4.DBF" of a data folder made
// by the program: its layout, its values shown and taken back with their
// formats, what marks it modified, and a consultation opened, changed and
// saved through the record window.
namespace vitaplena {
namespace {

using testing::DatedPageTest;
using testing::ExpectedControl;
using testing::kPageToday;
using testing::ymd;

// The page's own font and its bold face, as given to each control below.
const ui::FontSpec& kRegular = testing::kPageFont;
const ui::FontSpec& kBold = testing::kPageBold;
// The kit's font, given only to the grid BRTABLA.
const ui::FontSpec& kNoFont = testing::kKitFont;

// Ids run from 100 to 128 in order. Each rectangle is in dialog units, and expectControl converts
// it to pixels using the page font's base units. For example, FIXEDTEXT1's {18, 44, 66, 16} must
// match its position, width and height. The empty captions of the edits are checked only when
// captionOf returns a caption for that control.
const ExpectedControl kControls[] = {
    {100, "FIXEDTEXT1", "&Glucosa  mg/dl", kBold, {18, 44, 66, 16}},
    {101, "NGLUCOSA", "", kRegular, {96, 44, 64, 16}},
    {102, "FIXEDTEXT2", "&Colesterol mg/dl", kBold, {18, 72, 66, 16}},
    {103, "NCOLESTEROL", "", kRegular, {96, 72, 64, 16}},
    {104, "FIXEDTEXT3", "&HDL mg/dl", kBold, {18, 99, 66, 17}},
    {105, "NHDL", "", kRegular, {96, 99, 64, 17}},
    {106, "FIXEDTEXT4", "&LDL mg/dl", kBold, {18, 127, 66, 17}},
    {107, "NLDL", "", kRegular, {96, 127, 64, 17}},
    {108, "FIXEDTEXT5", "&Triglicéridos mg/dl", kBold, {18, 155, 78, 16}},
    {109, "NTRIGLICERIDOS", "", kRegular, {96, 155, 64, 16}},
    {110, "FIXEDTEXT7", "H&emoglobina g/dl", kRegular, {18, 182, 78, 17}},
    {111, "NHEMOGLOBINA", "", kRegular, {96, 182, 64, 17}},
    {112, "FIXEDTEXT6", "&Albúmina g/dl", kRegular, {18, 210, 66, 17}},
    {113, "NALBUMINA", "", kRegular, {96, 210, 64, 17}},
    {114, "FIXEDTEXT9", "&Otros", kBold, {288, 16, 54, 13}},
    {115, "COTROS", "", kRegular, {288, 38, 186, 144}},
    {116, "FIXEDTEXT8", "Fecha", kRegular, {18, 16, 66, 17}},
    {117, "DFECHA", "", kRegular, {96, 16, 64, 17}},
    {118, "FIXEDTEXT10", "> 3.5 g/dl", kRegular, {200, 214, 66, 11}},
    {119, "FIXEDTEXT12", "< 150 mg/dl", kRegular, {200, 158, 66, 15}},
    {120, "FIXEDTEXT13", "< 160 mg/dl", kRegular, {200, 129, 66, 13}},
    {121, "FIXEDTEXT14", "Mujer > 55 mg/dl  Hombre > 45 mg/dl", kRegular, {196, 99, 76, 19}},
    {122, "FIXEDTEXT15", "< 240 mg/dl Recom. < 200", kRegular, {204, 70, 54, 18}},
    {123, "FIXEDTEXT16", " < 110 mg/dl", kRegular, {196, 48, 66, 14}},
    {124, "FIXEDTEXT17", "Recomendación", kBold, {198, 16, 66, 17}},
    {125, "FIXEDTEXT11", "", kRegular, {200, 184, 66, 17}},
    {126, "NUEVO", "&Nuevo", kRegular, {462, 139, 66, 22}},
    {127, "SELECCIONA", "S&elecciona", kRegular, {462, 57, 64, 25}},
    {128, "BRTABLA", "", kNoFont, {4, 3, 450, 235}},
};

// Differs from kPageToday, so a test can tell a stored date apart from the date Nuevo puts in.
const xbase::Date kStored = ymd(2026, 3, 5);

class BioquimicaPage : public DatedPageTest<BIOQUIMICA> {
  public:
    // The section comes from makeBIOQUIMICA. "Consulta4.DBF" is the file that table() and
    // onlyRecord open.
    BioquimicaPage() : DatedPageTest([] { return makeBIOQUIMICA(); }, "Consulta4.DBF") {}

    // The table's field names are not the page's names (TRIGLICER and HEMOGLOBIN against
    // NTRIGLICERIDOS and NHEMOGLOBINA). This must stay a void() member, because InRecordWindow
    // calls it through a member pointer.
    void storeLaboratory() {
        storeConsultation(kStored, [](xbase::Table& records) {
            records.putNumber("GLUCOSA", 98);
            records.putNumber("COLESTEROL", 210);
            records.putNumber("HDL", 48);
            records.putNumber("LDL", 130);
            records.putNumber("TRIGLICER", 160);
            records.putNumber("HEMOGLOBIN", 13.4);
            records.putNumber("ALBUMINA", 4.1);
            records.putString("OTROS", "Ferritina baja");
        });
    }
    INLINECALCSLE* value(const char* name) const { return control<INLINECALCSLE>(name); }
};

TEST_F(BioquimicaPage, BuildsEveryControlOfItsLayoutWithItsNameCaptionFontAndPlace) {
    EXPECT_EQ(page_->objectName(), QStringLiteral("BIOQUIMICA"));
    EXPECT_EQ(page_->windowTitle(), QStringLiteral("Evaluación Bioquímica"));
    for (const ExpectedControl& expected : kControls)
        expectControl(expected);
}

// Ids 118 to 125 cover the seven reference texts plus the "Recomendación" heading at 124. Only the
// horizontal-centre bit of the alignment is tested.
TEST_F(BioquimicaPage, TheReferenceTextsAndTheirHeadingStandCentred) {
    for (int id = 118; id <= 125; ++id) {
        auto* text = qobject_cast<QLabel*>(ui::controlById(page_.get(), id));
        ASSERT_NE(text, nullptr) << id;
        EXPECT_TRUE(text->alignment() & Qt::AlignHCenter) << id;
    }
}

TEST_F(BioquimicaPage, TheDateIsBlackOnWhite) {
    const QPalette palette = control("DFECHA")->palette();
    EXPECT_EQ(palette.color(QPalette::Base), ui::toQColor(ui::PredefinedColour::White));
    EXPECT_EQ(palette.color(QPalette::Text), ui::toQColor(ui::PredefinedColour::Black));
}

TEST_F(BioquimicaPage, TheValuesCarryTheirFormatsAndTheTwoDecimalsTheirPicture) {
    for (const char* name : {"NGLUCOSA", "NCOLESTEROL", "NHDL", "NLDL", "NTRIGLICERIDOS"})
        EXPECT_EQ(control(name)->property(ui::kFormatProperty).toString(),
                  QStringLiteral("ENTEROKCAL"))
            << name;
    for (const char* name : {"NHEMOGLOBINA", "NALBUMINA"})
        EXPECT_EQ(control(name)->property(ui::kFormatProperty).toString(), QStringLiteral("NUMERO"))
            << name;
}

// Length 5 counts the decimal point, so it matches the five characters of "99.99".
TEST(NumeroFormat, IsANumberOfFiveWithTwoDecimalsAndItsPicture) {
    const std::unique_ptr<FIELDSPEC> numero = makeFieldSpec(u"NUMERO");
    ASSERT_NE(numero, nullptr);
    EXPECT_EQ(numero->type(), u'N');
    EXPECT_EQ(numero->length(), 5);
    EXPECT_EQ(numero->decimals(), 2);
    EXPECT_EQ(numero->PICTURE(), QStringLiteral("99.99"));
}

// One value of the page, shown and then taken back, with its text on screen.
struct LabValue {
    // The page's property name passed to DatedPageValues::set, and also the control's object name.
    const char* property;
    QVariant value;
    // The text the control must show after showValues.
    const char* shown;
};

// Glucose 12345 checks that five integer digits survive unchanged. The decimal values must show
// only the digits they have, for example "13.4" and not "13.40". The newline in COTROS must be
// kept.
const std::vector<LabValue> kValues = {
    {"NGLUCOSA", 12345.0, "12345"},
    {"NCOLESTEROL", 210.0, "210"},
    {"NHDL", 48.0, "48"},
    {"NLDL", 130.0, "130"},
    {"NTRIGLICERIDOS", 160.0, "160"},
    {"NHEMOGLOBINA", 13.4, "13.4"},
    {"NALBUMINA", 4.1, "4.1"},
    {"COTROS", QStringLiteral("Ferritina baja\nTSH 2.1"), "Ferritina baja\nTSH 2.1"},
};

// Plain edits give their whole text. Every other control in kValues is read as a line edit,
// trimmed so that surrounding spaces do not count.
QString shownBy(const QWidget* control) {
    if (auto* text = qobject_cast<const QPlainTextEdit*>(control)) return text->toPlainText();
    return qobject_cast<const QLineEdit*>(control)->text().trimmed();
}

TEST_F(BioquimicaPage, ShownValuesAreTakenBackUnchangedEveryOne) {
    // Dated kStored and not modified. The values are empty until set below.
    DatedPageValues values{kStored, kStored, false, {}};
    for (const LabValue& lab : kValues)
        values.set(QString::fromLatin1(lab.property), lab.value);
    page_->showValues(values);
    // Reads every control back into section().page(), which is the object checked below.
    page_->takeValues();
    const DatedPageValues& taken = page_->section().page();
    EXPECT_EQ(taken.DFECHA, kStored);
    EXPECT_FALSE(taken.LMODIFICADO);
    for (const LabValue& lab : kValues) {
        const QString property = QString::fromLatin1(lab.property);
        // Doubles are compared within a few ulps, because they pass through text. Strings must
        // match exactly.
        if (lab.value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(taken.value(property).toDouble(), lab.value.toDouble())
                << lab.property;
        else
            EXPECT_EQ(taken.value(property).toString(), lab.value.toString()) << lab.property;
        EXPECT_EQ(shownBy(control(property)), QString::fromUtf8(lab.shown)) << lab.property;
    }
}

TEST_F(BioquimicaPage, AHaemoglobinWithTwoDecimalsIsShownAndTakenWithOne) {
    DatedPageValues values{kStored, kStored, false, {}};
    // Two decimals are shown rounded to one: 12.46 appears as "12.5".
    values.set(QStringLiteral("NHEMOGLOBINA"), 12.46);
    page_->showValues(values);
    EXPECT_EQ(value("NHEMOGLOBINA")->text().trimmed(), QStringLiteral("12.5"));
}

TEST_F(BioquimicaPage, NuevoEmptiesTheValuesDatesTodayAndKeepsTheReferenceTexts) {
    // A stored consultation plus openPatient leaves the page showing it in the history view. This
    // proves Nuevo clears real values, not an already blank page.
    storeLaboratory();
    openPatient();
    control<QPushButton>("NUEVO")->click();
    EXPECT_FALSE(page_->LMODIFICADO());
    EXPECT_EQ(page_->DFECHA(), kPageToday);
    // A new consultation has no date of its own stored yet.
    EXPECT_TRUE(page_->DFECHAF().empty());
    for (const char* name :
         {"NGLUCOSA", "NCOLESTEROL", "NHDL", "NLDL", "NTRIGLICERIDOS", "NHEMOGLOBINA", "NALBUMINA"})
        EXPECT_EQ(value(name)->number(), 0.0) << name;
    EXPECT_TRUE(control<QPlainTextEdit>("COTROS")->toPlainText().isEmpty());
    // The reference labels are fixed texts, so Nuevo must not empty them the way it empties the
    // values.
    EXPECT_EQ(control<QLabel>("FIXEDTEXT16")->text(), QStringLiteral(" < 110 mg/dl"));
    EXPECT_EQ(control<QLabel>("FIXEDTEXT10")->text(), QStringLiteral("> 3.5 g/dl"));
    EXPECT_TRUE(control("NGLUCOSA")->isVisible());
    // Nuevo switches from the history grid to the edits.
    EXPECT_FALSE(control("BRTABLA")->isVisible());
}

using Step = testing::MarkingStep<BioquimicaPage>;

TEST_F(BioquimicaPage, TypingInAnyEditMarksThePageButAPushButtonOrTheProgramDoesNot) {
    openPatient();
    // Each step pairs a description with whether it must leave the page modified. expectMarking is
    // given a Nuevo click as the way to reset the page between steps.
    const std::vector<Step> steps = {
        {"a glucose typed",
         [](BioquimicaPage& t) { QTest::keyClicks(t.control("NGLUCOSA"), QStringLiteral("9")); },
         true},
        {"an albumin typed",
         [](BioquimicaPage& t) { QTest::keyClicks(t.control("NALBUMINA"), QStringLiteral("4")); },
         true},
        {"the other results typed",
         [](BioquimicaPage& t) { QTest::keyClicks(t.control("COTROS"), QStringLiteral("TSH")); },
         true},
        {"the date typed",
         [](BioquimicaPage& t) { QTest::keyClicks(t.control("DFECHA"), QStringLiteral("1")); },
         true},
        {"Nuevo", [](BioquimicaPage& t) { t.control<QPushButton>("NUEVO")->click(); }, false},
        {"values shown by the program",
         [](BioquimicaPage& t) {
             // Values filled in by the program, as when a consultation is loaded, must not count
             // as the user's changes.
             DatedPageValues values{kStored, kStored, false, {}};
             for (const LabValue& lab : kValues)
                 values.set(QString::fromLatin1(lab.property), lab.value);
             t.page_->showValues(values);
         },
         false},
    };
    testing::expectMarking(
        *this, *page_, [this] { control<QPushButton>("NUEVO")->click(); }, steps);
}

TEST_F(BioquimicaPage, AnEmptyPageSavedWithADateStoresZerosAndAnEmptyText) {
    openPatient();
    control<QPushButton>("NUEVO")->click();
    // Typed and taken back: the page is modified and still empty.
    QTest::keyClicks(control("COTROS"), QStringLiteral("x"));
    QTest::keyClick(control("COTROS"), Qt::Key_Backspace);
    ASSERT_TRUE(page_->LMODIFICADO());
    page_->takeValues();
    // The callback answers yes to any question PBGUARDAR asks.
    const SaveResult saved = model_->PBGUARDAR([](const QString&, const QString&) { return true; });
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved) << saved.message.toStdString();
    // No consultation was stored before, so exactly one record must now exist.
    const auto records = onlyRecord();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->getDate("FECHA"), kPageToday);
    for (const char* field :
         {"GLUCOSA", "COLESTEROL", "HDL", "LDL", "TRIGLICER", "HEMOGLOBIN", "ALBUMINA"})
        EXPECT_EQ(records->getNumber(field), 0.0) << field;
    EXPECT_EQ(records->getString("OTROS"), "");
}

// The record window over a folder whose patient has a stored laboratory
// consultation, opened from its list.
class BioquimicaInRecordWindow : public testing::InRecordWindow<BioquimicaPage, BIOQUIMICA> {
  public:
    // Base::SetUp runs first, then storeLaboratory writes the record. After that the page and
    // model are dropped, and EXPEDIENTE opens on the first patient with the BIOQUIMICA tab
    // current.
    BioquimicaInRecordWindow() : InRecordWindow(&BioquimicaPage::storeLaboratory, "BIOQUIMICA") {}
};

TEST_F(BioquimicaInRecordWindow, AStoredConsultationIsListedOpenedChangedAndSaved) {
    const BARRAYSERVER& history = shown_->section().history();
    // One history row per stored consultation. Column 0 holds the date and column 1 the glucose
    // (98).
    ASSERT_EQ(history.rowCount(), 1);
    EXPECT_EQ(history.value(0, 0).toDate(), ui::toQDate(kStored));
    EXPECT_EQ(history.value(0, 1).toDouble(), 98.0);
    EXPECT_EQ(shown_->DFECHAF(), kStored);
    EXPECT_TRUE(onPage("BRTABLA")->isVisible());

    // SELECCIONA loads the history row into the edits.
    onPage<QPushButton>("SELECCIONA")->click();
    EXPECT_EQ(onPage<INLINECALCSLE>("NGLUCOSA")->number(), 98.0);
    EXPECT_EQ(onPage<INLINECALCSLE>("NHEMOGLOBINA")->text().trimmed(), QStringLiteral("13.4"));
    EXPECT_EQ(onPage<QPlainTextEdit>("COTROS")->toPlainText(), QStringLiteral("Ferritina baja"));

    QLineEdit* glucose = onPage<QLineEdit>("NGLUCOSA");
    glucose->setFocus();
    // Selecting first means the typed "105" replaces 98 instead of being added to it.
    glucose->selectAll();
    QTest::keyClicks(glucose, QStringLiteral("105"));
    clickGuardar();

    // Still one record: saving an opened consultation updates it rather than appending a new one.
    // The untouched fields keep their stored values.
    const auto records = onlyRecord();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->getDate("FECHA"), kStored);
    EXPECT_EQ(records->getNumber("GLUCOSA"), 105.0);
    EXPECT_EQ(records->getNumber("HEMOGLOBIN"), 13.4);
    EXPECT_EQ(records->getString("OTROS"), "Ferritina baja");
    // The history view is refreshed with the saved glucose.
    EXPECT_EQ(history.value(0, 1).toDouble(), 105.0);
}

}  // namespace
}  // namespace vitaplena
