/*
 * Tests the SEGMENTADO dialog, which shows and edits the segmental body-composition values. The
 * checks cover its layout against a table of controls, how each value is shown in its edit, and
 * that Aceptar writes the edits back and emits segmentsAccepted. They also check that rejecting
 * the dialog, or a refused entry, leaves the values and the signal untouched. Each test builds the
 * view with the fixture's NumberSettings and either empty or distinct values, then reads results
 * through value(), values() and the edits themselves.
 */
#include "assessment/windows/segmentado.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "controls/numbersettings.h"
#include "controls/rightsle.h"
#include "tests/assessment_windows/dialog_layout_check.h"
#include "tests/assessment_windows/message_box_closer.h"

namespace vitaplena {
namespace {

using testing::DialogControl;
using testing::MessageBoxCloser;

// Every value different, so a value in the wrong place shows.
SegmentValues distinctValues() {
    SegmentValues values;
    // Four impedances against five of every other kind: the trunk has no impedance edit. The tests
    // below show the index order is right leg, left leg, right arm, left arm, trunk; for example,
    // fatPercent[4] 22.5 appears in NPCTGRASACORPTR and impedances[3] 296 in NIMPEDANCIABI.
    values.impedances = {245, 251, 290, 296};
    values.fatPercent = {20.1, 20.4, 18.2, 18.6, 22.5};
    values.fatMass = {2.5, 2.6, 0.7, 0.8, 8.5};
    values.leanMass = {9.9, 10.1, 3.1, 3.2, 29.1};
    values.muscleMass = {9.4, 9.6, 2.9, 3.0, 27.8};
    return values;
}

class SegmentalView : public ::testing::Test {
  protected:
    NumberSettings settings;
};

// Each entry gives the control's id, object name, caption (nullptr for an edit) and geometry. The
// ids run 100 to 153 without gaps, and the table holds 24 edits: five for each limb and four for
// the trunk.
const DialogControl kSegmentado[] = {
    {100, "FIXEDTEXT1", "Pierna Derecha", QRect(8, 8, 126, 10)},
    {101, "FIXEDTEXT2", "Pierna Izquierda", QRect(148, 8, 126, 10)},
    {102, "FIXEDTEXT3", "Brazo Derecho", QRect(8, 110, 126, 10)},
    {103, "FIXEDTEXT4", "Brazo Izquierdo", QRect(148, 110, 126, 10)},
    {104, "FIXEDTEXT5", "Tronco", QRect(288, 8, 126, 10)},
    {105, "FIXEDTEXT6", "Masa Grasa %", QRect(8, 22, 66, 12)},
    {106, "FIXEDTEXT7", "Masa Grasa Kg", QRect(8, 38, 66, 12)},
    {107, "FIXEDTEXT8", "Masa Magra Kg", QRect(8, 54, 66, 12)},
    {108, "FIXEDTEXT9", "Masa Muscular", QRect(8, 70, 66, 12)},
    {109, "FIXEDTEXT10", "Impedancia", QRect(8, 86, 66, 12)},
    {110, "NPCTGRASACORPPD", nullptr, QRect(78, 20, 56, 12)},
    {111, "NMGRASAPD", nullptr, QRect(78, 36, 56, 12)},
    {112, "NMMAGRAPD", nullptr, QRect(78, 52, 56, 12)},
    {113, "NMMUSCEPD", nullptr, QRect(78, 68, 56, 12)},
    {114, "NIMPEDANCIAPD", nullptr, QRect(78, 84, 56, 12)},
    {115, "NIMPEDANCIAPI", nullptr, QRect(218, 84, 56, 12)},
    {116, "NMMUSCEPI", nullptr, QRect(218, 68, 56, 12)},
    {117, "NMMAGRAPI", nullptr, QRect(218, 52, 56, 12)},
    {118, "NMGRASAPI", nullptr, QRect(218, 36, 56, 12)},
    {119, "NPCTGRASACORPPI", nullptr, QRect(218, 20, 56, 12)},
    {120, "FIXEDTEXT11", "Impedancia", QRect(148, 86, 66, 12)},
    {121, "FIXEDTEXT12", "Masa Muscular", QRect(148, 70, 66, 12)},
    {122, "FIXEDTEXT13", "Masa Magra Kg", QRect(148, 54, 66, 12)},
    {123, "FIXEDTEXT14", "Masa Grasa Kg", QRect(148, 38, 66, 12)},
    {124, "FIXEDTEXT15", "Masa Grasa %", QRect(148, 22, 66, 12)},
    {125, "NIMPEDANCIABD", nullptr, QRect(78, 186, 56, 12)},
    {126, "NMMUSCEBD", nullptr, QRect(78, 170, 56, 12)},
    {127, "NMMAGRABD", nullptr, QRect(78, 154, 56, 12)},
    {128, "NMGRASABD", nullptr, QRect(78, 138, 56, 12)},
    {129, "NPCTGRASACORPBD", nullptr, QRect(78, 122, 56, 12)},
    {130, "FIXEDTEXT16", "Impedancia", QRect(8, 188, 66, 12)},
    {131, "FIXEDTEXT17", "Masa Muscular", QRect(8, 172, 66, 12)},
    {132, "FIXEDTEXT18", "Masa Magra Kg", QRect(8, 156, 66, 12)},
    {133, "FIXEDTEXT19", "Masa Grasa Kg", QRect(8, 140, 66, 12)},
    {134, "FIXEDTEXT20", "Masa Grasa %", QRect(8, 124, 66, 12)},
    {135, "NIMPEDANCIABI", nullptr, QRect(218, 186, 56, 12)},
    {136, "NMMUSCEBI", nullptr, QRect(218, 170, 56, 12)},
    {137, "NMMAGRABI", nullptr, QRect(218, 154, 56, 12)},
    {138, "NMGRASABI", nullptr, QRect(218, 138, 56, 12)},
    {139, "NPCTGRASACORPBI", nullptr, QRect(218, 122, 56, 12)},
    {140, "FIXEDTEXT21", "Impedancia", QRect(148, 188, 66, 12)},
    {141, "FIXEDTEXT22", "Masa Muscular", QRect(148, 172, 66, 12)},
    {142, "FIXEDTEXT23", "Masa Magra Kg", QRect(148, 156, 66, 12)},
    {143, "FIXEDTEXT24", "Masa Grasa Kg", QRect(148, 140, 66, 12)},
    {144, "FIXEDTEXT25", "Masa Grasa %", QRect(148, 124, 66, 12)},
    {145, "NMMUSCETR", nullptr, QRect(358, 68, 56, 12)},
    {146, "NMMAGRATR", nullptr, QRect(358, 52, 56, 12)},
    {147, "NMGRASATR", nullptr, QRect(358, 36, 56, 12)},
    {148, "NPCTGRASACORPTR", nullptr, QRect(358, 20, 56, 12)},
    {149, "FIXEDTEXT27", "Masa Muscular", QRect(288, 70, 66, 12)},
    {150, "FIXEDTEXT28", "Masa Magra Kg", QRect(288, 54, 66, 12)},
    {151, "FIXEDTEXT29", "Masa Grasa Kg", QRect(288, 38, 66, 12)},
    {152, "FIXEDTEXT30", "Masa Grasa %", QRect(288, 22, 66, 12)},
    {153, "PBACEPTAR", "&Aceptar", QRect(338, 186, 60, 16)},
};

TEST_F(SegmentalView, IsLaidOutInItsBlocksWithItsIdsNamesAndCaptions) {
    SEGMENTADO view(nullptr, settings, {});
    EXPECT_EQ(view.windowTitle(), QString::fromUtf8("Análisis Segmentado"));
    testing::expectLaidOut(view, kSegmentado);
    // One RIGHTSLE per segment value and no others, so a stray or missing edit fails here as well
    // as in the layout check.
    EXPECT_EQ(view.findChildren<RIGHTSLE*>().size(), kSegmentValueCount);
    // The trunk block has no impedance row, so looking that name up must find nothing.
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("NIMPEDANCIATR")), nullptr);
}

TEST_F(SegmentalView, ShowsEachValueOfThePageInItsOwnEditWithOneDecimal) {
    const SegmentValues values = distinctValues();
    SEGMENTADO view(nullptr, settings, values);
    // segmentValue reads the field of SegmentValues that the edit's name stands for, so a value
    // placed in the wrong edit fails with the edit's name.
    for (const char* name : segmentValueNames())
        EXPECT_DOUBLE_EQ(view.value(name), segmentValue(values, name)) << name;
    EXPECT_EQ(view.edit("NPCTGRASACORPTR")->text().trimmed(), QStringLiteral("22.5"));
    // An impedance is a whole number in SegmentValues, yet it is still shown with one decimal.
    EXPECT_EQ(view.edit("NIMPEDANCIABI")->text().trimmed(), QStringLiteral("296.0"));
}

// An empty SegmentValues is shown as 0.0 in every edit, not as blank text.
TEST_F(SegmentalView, APageWithoutSegmentValuesShowsZeroEverywhere) {
    SEGMENTADO view(nullptr, settings, {});
    for (const char* name : segmentValueNames())
        EXPECT_EQ(view.edit(name)->text().trimmed(), QStringLiteral("0.0")) << name;
}

TEST_F(SegmentalView, AceptarTakesEveryValueBackInItsPlaceAndSaysSo) {
    SEGMENTADO view(nullptr, settings, {});
    QSignalSpy accepted(&view, &SEGMENTADO::segmentsAccepted);
    int n = 0;
    for (const char* name : segmentValueNames())
        view.setValue(name, 10 + n++);
    // Overwrites the left-leg impedance with a fraction to check that it is rounded when taken
    // back.
    view.setValue("NIMPEDANCIAPI", 245.5);
    view.findChild<QPushButton*>(QStringLiteral("PBACEPTAR"))->click();
    SegmentValues expected;
    n = 0;
    for (const char* name : segmentValueNames())
        setSegmentValue(expected, name, 10 + n++);
    // 245.5 typed into NIMPEDANCIAPI comes back as 246, the whole number stored at index 1.
    expected.impedances[1] = 246;
    EXPECT_EQ(view.values(), expected);
    ASSERT_EQ(accepted.size(), 1);
    // The signal carries the accepted SegmentValues as its only argument, equal to what values()
    // returns.
    EXPECT_EQ(accepted[0][0].value<SegmentValues>(), expected);
    EXPECT_EQ(view.result(), QDialog::Accepted);
}

TEST_F(SegmentalView, AValueTypedInItsEditIsTakenBack) {
    SEGMENTADO view(nullptr, settings, distinctValues());
    // The view must be shown for the edit to take focus and receive the typed keys.
    view.show();
    RIGHTSLE* edit = view.edit("NMMAGRATR");
    edit->setFocus();
    // Selecting all first lets the typed text replace the 29.1 already shown, instead of adding to
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("31.4"));
    view.findChild<QPushButton*>(QStringLiteral("PBACEPTAR"))->click();
    EXPECT_DOUBLE_EQ(view.values().leanMass[4], 31.4);
}

TEST_F(SegmentalView, ClosingWithoutAceptarTakesNothingBack) {
    const SegmentValues values = distinctValues();
    SEGMENTADO view(nullptr, settings, values);
    QSignalSpy accepted(&view, &SEGMENTADO::segmentsAccepted);
    view.setValue("NMGRASAPD", 4.4);
    // The 4.4 set before rejecting must not reach values(), and no signal may be emitted.
    view.reject();
    EXPECT_EQ(view.values(), values);
    EXPECT_EQ(accepted.size(), 0);
}

// A value typed that the page cannot keep, and a word of the message refusing it.
struct RefusedValue {
    // Test name, used both by PrintTo and by the suite's name generator.
    const char* name;
    // Object name of the edit that receives the refused value.
    const char* field;
    double value;
    // A part of the message text that must appear in the one box shown.
    const char* messageHolds;
};

// Prints only the case name, so a failing parameter is reported by name rather than as raw bytes.
void PrintTo(const RefusedValue& c, std::ostream* out) {
    *out << c.name;
}

class SegmentalRefusal : public ::testing::TestWithParam<RefusedValue> {};

TEST_P(SegmentalRefusal, AceptarRefusesItWithAMessageAndTakesNothingBack) {
    NumberSettings settings;
    const SegmentValues values = distinctValues();
    SEGMENTADO view(nullptr, settings, values);
    QSignalSpy accepted(&view, &SEGMENTADO::segmentsAccepted);
    // A valid change is made first, so the test also shows that one refused field discards every
    // other edit.
    view.setValue("NMGRASAPD", 4.4);
    view.setValue(GetParam().field, GetParam().value);
    MessageBoxCloser boxes;
    view.findChild<QPushButton*>(QStringLiteral("PBACEPTAR"))->click();
    // Exactly one message box must open for the click.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(QString::fromUtf8(GetParam().messageHolds)))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(view.values(), values);
    EXPECT_EQ(accepted.size(), 0);
    EXPECT_NE(view.result(), QDialog::Accepted);
}

// There are two refusals for negative values, with a message holding "negativa", and two for
// values too wide for their edit, with a message holding "no cabe".
INSTANTIATE_TEST_SUITE_P(
    Values, SegmentalRefusal,
    ::testing::Values(RefusedValue{"NegativeFatMass", "NMGRASATR", -1, "negativa"},
                      RefusedValue{"NegativeImpedance", "NIMPEDANCIAPD", -245, "negativa"},
                      RefusedValue{"LeanMassWiderThanItsField", "NMMAGRABD", 1234.5, "no cabe"},
                      RefusedValue{"ImpedanceWiderThanItsField", "NIMPEDANCIABI", 999.5,
                                   "no cabe"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vitaplena
