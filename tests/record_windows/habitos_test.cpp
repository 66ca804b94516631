/*
 * Tests the eating-habits page HABITOS on Consulta2.DBF of a data folder. It covers the page's
 * layout, how answers it shows come back through takeValues, its place lists and their codes, what
 * marks it modified, and the texts APETITO, DISFRUTA and CUANDO that a print reads. HabitosPage
 * builds the page through DatedPageTest. storeHabits writes one consultation, which openPatient
 * then lists in the history view, and SELECCIONA moves it onto the form. HabitosInRecordWindow
 * runs the same store inside the record window, so a change on the page can be saved with Guardar
 * and read back from the table. kAnswers drives both the round trip and the program-shown marking
 * step.
 */
#include "record/windows/habitos.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "controls/browsers.h"
#include "controls/datesle.h"
#include "platform/ui/date_text.h"
#include "platform/ui/radio_group.h"
#include "record/consultation_sections.h"
#include "record/habits_texts.h"
#include "record/windows/expediente.h"
#include "tests/record_windows/dated_page_support.h"
#include "tests/record_windows/marking_steps.h"

// The eating-habits page offscreen over "Consulta2.DBF" of a data folder
// made by the program: its layout, its answers shown and taken back, what
// marks it modified, its place lists, the texts a print reads from it, and a
// consultation opened, changed and saved through the record window.
namespace vitaplena {
namespace {

using testing::DatedPageTest;
using testing::ExpectedControl;
using testing::kPageToday;
using testing::ymd;

// Short names for the fonts the expected controls carry; kNoFont is what the browser keeps, since
// it takes no font from the layout.
const ui::FontSpec& kFont = testing::kPageFont;
const ui::FontSpec& kBold = testing::kPageBold;
const ui::FontSpec& kNoFont = testing::kKitFont;

// Rows give id, name, caption, font and rectangle. The five place lists at ids 118 to 122 stand 83
// units high here, though they show one line.
const ExpectedControl kControls[] = {
    {100, "FIXEDTEXT1", "&Apetito Actual", kFont, {6, 11, 66, 16}},
    {101, "RGBAPETACT", "", kFont, {78, 0, 258, 27}},
    {102, "RBBUENO", "&Bueno", kFont, {90, 11, 54, 11}},
    {103, "RBMODERADO", "M&oderado", kFont, {180, 11, 66, 11}},
    {104, "RBPOBRE", "&Pobre", kFont, {270, 11, 54, 11}},
    {105, "FIXEDTEXT2", "Disfruta comer", kFont, {6, 35, 66, 16}},
    {106, "RGBDISFRUTA", "", kFont, {78, 27, 342, 28}},
    {107, "RBSIEMPRE0", "S&iempre", kFont, {90, 38, 78, 12}},
    {108, "RBSIEMPRE", "Casi siemp&re", kFont, {180, 38, 78, 12}},
    {109, "RBAVECES", "&En ocasiones", kFont, {267, 38, 84, 12}},
    {110, "RBNUNCA", "&Nunca", kFont, {360, 38, 54, 12}},
    {111, "FIXEDTEXT3", "Comidas al Día", kFont, {6, 72, 66, 16}},
    {112, "CBDESAYUNO", "&Desayuno", kFont, {78, 66, 66, 17}},
    {113, "CBCMATUTINA", "Refrigerio &Matutino", kFont, {162, 66, 96, 17}},
    {114, "CBCOMIDA", "&Comida", kFont, {270, 66, 60, 17}},
    {115, "CBCVESPERTINA", "Refrigerio &Vespertino", kFont, {342, 66, 102, 17}},
    {116, "CBCENA", "Ce&na", kFont, {462, 66, 60, 17}},
    {117, "FIXEDTEXT9", "Lugar", kFont, {6, 94, 66, 16}},
    {118, "LUGARDES", "", kFont, {78, 88, 66, 83}},
    {119, "LUGARCM", "", kFont, {172, 88, 66, 83}},
    {120, "LUGARCOM", "", kFont, {267, 88, 69, 83}},
    {121, "LUGARCV", "", kFont, {362, 88, 66, 83}},
    {122, "LUGARCENA", "", kFont, {456, 88, 66, 83}},
    {123, "FIXEDTEXT4", "¿Acostumbra comer a la misma hora?", kFont, {6, 116, 156, 16}},
    {124, "RGBMISMAHORA", "", kFont, {162, 105, 216, 27}},
    {125, "RBDIARIO", "Diario", kFont, {174, 116, 48, 12}},
    {126, "RBLUNVIE", "Lunes a Viernes", kFont, {222, 116, 96, 12}},
    {127, "RBNUNCA1", "Nunca", kFont, {318, 116, 54, 12}},
    {128, "FIXEDTEXT10", "Acostumbra comer cuando siente:", kBold, {6, 144, 156, 16}},
    {129, "RGBMISMAHORA1", "", kFont, {162, 132, 366, 28}},
    {130, "LHAMBRE", "&Hambre", kFont, {168, 144, 48, 11}},
    {131, "LANTOJO", "Anto&jo", kFont, {228, 144, 42, 11}},
    {132, "LANSIEDAD", "A&nsiedad", kFont, {282, 144, 60, 11}},
    {133, "LMIEDO", "&Miedo", kFont, {348, 144, 48, 11}},
    {134, "LALEGRIA", "Ale&gría", kFont, {408, 144, 48, 11}},
    {135, "LDISCIPLINA", "'&que es hora'", kFont, {464, 144, 56, 11}},
    {136, "FIXEDTEXT5", "¿Acostumbra 'saltarse' comidas?", kFont, {6, 171, 144, 17}},
    {137, "RGBSALTARSE", "", kFont, {162, 160, 216, 28}},
    {138, "RBSALTOSI", "&Sí", kFont, {174, 171, 36, 11}},
    {139, "RBSALTONO", "&No", kFont, {222, 171, 42, 12}},
    {140, "RBSALTARSEAVECES", "Algunas &Veces", kFont, {276, 171, 84, 11}},
    {141, "FIXEDTEXT6", "¿Acostumbra comer entre comidas?", kFont, {6, 199, 150, 17}},
    {142, "RGBENTRECOM", "", kFont, {162, 188, 216, 28}},
    {143, "RBENTRECSI", "Sí", kFont, {174, 199, 30, 12}},
    {144, "RBENTRECNO", "No", kFont, {222, 199, 36, 11}},
    {145, "RBENTRECAVECES", "Algunas Veces", kFont, {276, 199, 90, 12}},
    {146, "FIXEDTEXT7", "¿A &qué horas?", kFont, {12, 221, 66, 17}},
    {147, "CQHORAS", "", kFont, {78, 221, 72, 17}},
    {148, "FIXEDTEXT8", "&Tipo de Alimentos", kFont, {180, 221, 78, 17}},
    {149,
     "CTIPOALIMENTOS",
     "Verdura, Botanas fritas, Antojitos en la calle....",
     kFont,
     {264, 221, 258, 17}},
    {150, "DFECHA", "", kFont, {450, 11, 66, 16}},
    {151, "FIXEDTEXT11", "Fecha", kFont, {402, 11, 42, 16}},
    {152, "BRTABLA", "", kNoFont, {6, 5, 450, 227}},
    {153, "SELECCIONA", "S&elecciona", kFont, {462, 55, 66, 24}},
    {154, "NUEVO", "&Nuevo", kFont, {462, 136, 66, 22}},
};

// Date of the consultation storeHabits writes, and of the values several tests show.
const xbase::Date kStored = ymd(2026, 3, 5);

class HabitosPage : public DatedPageTest<HABITOS> {
  public:
    HabitosPage() : DatedPageTest([] { return makeHABITOS(); }, "Consulta2.DBF") {}

    // A consultation of kStored: good appetite, enjoys eating sometimes,
    // breakfast at work, eats between meals when hungry.
    void storeHabits() {
        // APETITOACT 1 picks the first appetite button (Bueno), DISFRCOMER 3 the third enjoyment
        // button (En ocasiones), DESAYUNOL 2 the place Trabajo, and ENTRECOM 1 the answer Sí.
        storeConsultation(kStored, [](xbase::Table& records) {
            records.putNumber("APETITOACT", 1);
            records.putNumber("DISFRCOMER", 3);
            records.putLogical("DESAYUNO", true);
            records.putNumber("DESAYUNOL", 2);
            records.putNumber("ENTRECOM", 1);
            records.putString("QUEHORA", "11 y 17");
            records.putLogical("Hambre", true);
        });
    }
    QComboBox* place(const char* name) const { return control<QComboBox>(name); }
    // A radio group's value is the 1-based position of its checked button, and 0 when none is
    // checked.
    int groupValue(const char* name) const { return control<ui::RadioGroup>(name)->value(); }
};

TEST_F(HabitosPage, BuildsEveryControlOfItsLayoutWithItsNameCaptionFontAndPlace) {
    EXPECT_EQ(page_->objectName(), QStringLiteral("HABITOS"));
    EXPECT_EQ(page_->windowTitle(), QStringLiteral("Habitos Alimenticios"));
    for (const ExpectedControl& expected : kControls) {
        // Only the place lists get false. Their height is checked against sizeHint in the next
        // test instead of the layout's 83.
        const bool placeList = expected.id >= 118 && expected.id <= 122;
        expectControl(expected, !placeList);
    }
}

TEST_F(HabitosPage, APlaceListStandsOneLineHighAtTheTopOfItsRectangle) {
    for (const QString& name : {QStringLiteral("LUGARDES"), QStringLiteral("LUGARCENA")}) {
        QComboBox* list = control<QComboBox>(name);
        // A combo box sized to its hint shows a single line, whatever rectangle the layout gives
        // it.
        EXPECT_EQ(list->height(), list->sizeHint().height()) << name.toStdString();
        EXPECT_FALSE(list->isEditable());
    }
}

TEST_F(HabitosPage, ItsMealCaptionsStandLeftOfTheirBoxesAndItsFeelingsRightOfThem) {
    // Right-to-left puts a box's caption on its left; the feelings keep left-to-right, with the
    // caption on the right.
    for (const char* meal : {"CBDESAYUNO", "CBCMATUTINA", "CBCOMIDA", "CBCVESPERTINA", "CBCENA"})
        EXPECT_EQ(control(meal)->layoutDirection(), Qt::RightToLeft) << meal;
    EXPECT_EQ(control("LHAMBRE")->layoutDirection(), Qt::LeftToRight);
}

TEST_F(HabitosPage, ItsRadioGroupsCarryOneTwoThreeInButtonOrder) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> groups = {
        {"RGBAPETACT", {"RBBUENO", "RBMODERADO", "RBPOBRE"}},
        {"RGBDISFRUTA", {"RBSIEMPRE0", "RBSIEMPRE", "RBAVECES", "RBNUNCA"}},
        {"RGBMISMAHORA", {"RBDIARIO", "RBLUNVIE", "RBNUNCA1"}},
        {"RGBSALTARSE", {"RBSALTOSI", "RBSALTONO", "RBSALTARSEAVECES"}},
        {"RGBENTRECOM", {"RBENTRECSI", "RBENTRECNO", "RBENTRECAVECES"}},
    };
    for (const auto& [group, buttons] : groups) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            control<QRadioButton>(buttons[i])->click();
            // Clicking each button in turn also checks that the group's value follows the last
            // click, for example 3 after RBPOBRE.
            EXPECT_EQ(groupValue(group), static_cast<int>(i) + 1) << buttons[i];
        }
    }
    // RGBMISMAHORA1 only frames the feeling boxes and holds no radio buttons.
    EXPECT_TRUE(control<ui::RadioGroup>("RGBMISMAHORA1")->buttons().empty());
}

TEST_F(HabitosPage, BeforeItIsFirstClearedTheKindsOfFoodShowTheLayoutText) {
    // The layout text sits in the edit until NUEVO empties it, as the Nuevo test expects.
    EXPECT_EQ(control<QLineEdit>("CTIPOALIMENTOS")->text(),
              QStringLiteral("Verdura, Botanas fritas, Antojitos en la calle...."));
}

// One answer of the page: the value shown, what its control shows then.
struct Answer {
    // The name under which the value is set, which is also the control's name.
    const char* property;
    // The value as the section stores it: an int for a group, a bool for a box, a double code for
    // a place, a string for an edit.
    QVariant value;
    // The text expected on screen, with any & mnemonic left in.
    const char* shown;
};

// What a control shows of its value: the chosen button's caption, "X" for a
// ticked box, a list's entry, an edit's text.
QString shownBy(const QWidget* control) {
    if (auto* group = qobject_cast<const ui::RadioGroup*>(control)) {
        for (const QRadioButton* button : group->buttons()) {
            // Returns the caption as written, mnemonic included, which is why kAnswers expects
            // "&Pobre".
            if (button->isChecked()) return button->text();
        }
        return {};
    }
    if (auto* box = qobject_cast<const QCheckBox*>(control))
        return box->isChecked() ? QStringLiteral("X") : QString();
    if (auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
    // Any control not matched above is read as a QLineEdit.
    return qobject_cast<const QLineEdit*>(control)->text();
}

// Place codes map to entries by code, not by position: 1.0 is Casa, 4.0 Restaurante, 0.0 N/A.
const std::vector<Answer> kAnswers = {
    {"RGBAPETACT", 3, "&Pobre"},
    {"RGBDISFRUTA", 4, "&Nunca"},
    {"CBDESAYUNO", true, "X"},
    {"CBCMATUTINA", false, ""},
    {"CBCOMIDA", true, "X"},
    {"CBCVESPERTINA", true, "X"},
    {"CBCENA", false, ""},
    {"LUGARDES", 1.0, "Casa"},
    {"LUGARCM", 2.0, "Trabajo"},
    {"LUGARCOM", 4.0, "Restaurante"},
    {"LUGARCV", 5.0, "Otro"},
    {"LUGARCENA", 0.0, "N/A"},
    {"RGBMISMAHORA", 2, "Lunes a Viernes"},
    {"RGBSALTARSE", 3, "Algunas &Veces"},
    {"RGBENTRECOM", 1, "Sí"},
    {"CQHORAS", QStringLiteral("11 y 17"), "11 y 17"},
    {"CTIPOALIMENTOS", QStringLiteral("Frutas, pan dulce"), "Frutas, pan dulce"},
    {"LHAMBRE", true, "X"},
    {"LANTOJO", false, ""},
    {"LANSIEDAD", true, "X"},
    {"LMIEDO", false, ""},
    {"LALEGRIA", true, "X"},
    {"LDISCIPLINA", true, "X"},
};

TEST_F(HabitosPage, ShownAnswersAreTakenBackUnchangedEveryOne) {
    DatedPageValues values{kStored, kStored, false, {}};
    for (const Answer& answer : kAnswers)
        values.set(QString::fromLatin1(answer.property), answer.value);
    page_->showValues(values);
    page_->takeValues();
    const DatedPageValues& taken = page_->section().page();
    EXPECT_EQ(taken.DFECHA, kStored);
    EXPECT_FALSE(taken.LMODIFICADO);
    for (const Answer& answer : kAnswers) {
        const QString property = QString::fromLatin1(answer.property);
        // Compared as strings, so a code stored as the double 1.0 and read back as an int still
        // match ("1").
        EXPECT_EQ(taken.value(property).toString(), answer.value.toString()) << answer.property;
        EXPECT_EQ(shownBy(control(property)), QString::fromUtf8(answer.shown)) << answer.property;
    }
    // The date comes back as DFECHA and also stands in the date control.
    EXPECT_EQ(control<DATESLE1>("DFECHA")->toQDate(), ui::toQDate(kStored));
}

TEST_F(HabitosPage, NuevoClearsEveryAnswerDatesTodayAndShowsNAInThePlaceLists) {
    openPatient();
    page_->showValues([] {
        DatedPageValues values{kStored, kStored, true, {}};
        for (const Answer& answer : kAnswers)
            values.set(QString::fromLatin1(answer.property), answer.value);
        return values;
    }());
    // The button is clicked rather than calling NUEVO, so its connection is exercised too.
    control<QPushButton>("NUEVO")->click();
    EXPECT_FALSE(page_->LMODIFICADO());
    // Dated with the fixture's today, while DFECHAF stays empty because nothing is stored yet.
    EXPECT_EQ(page_->DFECHA(), kPageToday);
    EXPECT_TRUE(page_->DFECHAF().empty());
    for (const char* group :
         {"RGBAPETACT", "RGBDISFRUTA", "RGBMISMAHORA", "RGBSALTARSE", "RGBENTRECOM"})
        EXPECT_EQ(groupValue(group), 0) << group;
    for (const char* box : {"CBDESAYUNO", "CBCOMIDA", "LHAMBRE", "LALEGRIA", "LDISCIPLINA"})
        EXPECT_FALSE(control<QCheckBox>(box)->isChecked()) << box;
    for (const char* list : {"LUGARDES", "LUGARCM", "LUGARCOM", "LUGARCV", "LUGARCENA"}) {
        EXPECT_EQ(place(list)->currentText(), QStringLiteral("N/A")) << list;
        // N/A carries code 0, so a cleared place writes 0.
        EXPECT_EQ(place(list)->currentData().toInt(), 0) << list;
    }
    EXPECT_TRUE(control<QLineEdit>("CQHORAS")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>("CTIPOALIMENTOS")->text().isEmpty());
    EXPECT_TRUE(control("DFECHA")->isVisible());
}

TEST_F(HabitosPage, EachPlaceListOffersThePlacesWithTheirCodes) {
    // N/A comes last although its code is 0: the entry at index 5 holds code 0, so index and code
    // differ.
    const std::vector<std::pair<QString, int>> places = {
        {QStringLiteral("Casa"), 1},    {QStringLiteral("Trabajo"), 2},
        {QStringLiteral("Escuela"), 3}, {QStringLiteral("Restaurante"), 4},
        {QStringLiteral("Otro"), 5},    {QStringLiteral("N/A"), 0}};
    for (const char* name : {"LUGARDES", "LUGARCM", "LUGARCOM", "LUGARCV", "LUGARCENA"}) {
        QComboBox* list = place(name);
        ASSERT_EQ(list->count(), static_cast<int>(places.size())) << name;
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_EQ(list->itemText(i), places[i].first) << name;
            EXPECT_EQ(list->itemData(i).toInt(), places[i].second) << name;
        }
    }
}

TEST_F(HabitosPage, APlaceWrittenAsZeroShowsNAAndReadsBackZero) {
    DatedPageValues values{kStored, kStored, false, {}};
    values.set(QStringLiteral("LUGARCOM"), 0.0);
    page_->showValues(values);
    // A stored 0 selects N/A at index 5, not the first entry.
    EXPECT_EQ(place("LUGARCOM")->currentText(), QStringLiteral("N/A"));
    page_->takeValues();
    // Code 0 reads back as 0.0, not as the index of its entry.
    EXPECT_EQ(page_->section().page().value(QStringLiteral("LUGARCOM")).toDouble(), 0.0);
}

// One thing done on the page and whether it marks the page modified.
using Step = testing::MarkingStep<HabitosPage>;

TEST_F(HabitosPage, WhatTheUserChangesMarksThePageButAPushButtonOrTheProgramDoesNot) {
    openPatient();
    const std::vector<Step> steps = {
        {"typing the hours",
         [](HabitosPage& t) { QTest::keyClicks(t.control("CQHORAS"), QStringLiteral("7")); }, true},
        {"typing the kinds of food",
         [](HabitosPage& t) {
             QTest::keyClicks(t.control("CTIPOALIMENTOS"), QStringLiteral("pan"));
         },
         true},
        {"a meal ticked", [](HabitosPage& t) { t.control<QCheckBox>("CBCENA")->click(); }, true},
        {"a feeling ticked", [](HabitosPage& t) { t.control<QCheckBox>("LMIEDO")->click(); }, true},
        {"an answer chosen", [](HabitosPage& t) { t.control<QRadioButton>("RBPOBRE")->click(); },
         true},
        {"a place chosen",
         [](HabitosPage& t) { QTest::keyClick(t.control("LUGARCV"), Qt::Key_Up); }, true},
        {"Selecciona over an empty history",
         [](HabitosPage& t) { t.control<QPushButton>("SELECCIONA")->click(); }, false},
        {"Nuevo", [](HabitosPage& t) { t.control<QPushButton>("NUEVO")->click(); }, false},
        {"values shown by the program",
         [](HabitosPage& t) {
             DatedPageValues values{kStored, kStored, false, {}};
             for (const Answer& answer : kAnswers)
                 values.set(QString::fromLatin1(answer.property), answer.value);
             t.page_->showValues(values);
         },
         false},
    };
    testing::expectMarking(
        *this, *page_,
        [this] {
            // NUEVO clears the page, and FORMA makes sure the form view is up so every control can
            // take input.
            control<QPushButton>("NUEVO")->click();
            page_->FORMA();
        },
        steps);
}

TEST_F(HabitosPage, TickingAMealChangesNothingElseOnThePage) {
    openPatient();
    DatedPageValues values{kStored, kStored, false, {}};
    // Code 3 is Escuela, which must still be selected after the ticks.
    values.set(QStringLiteral("LUGARDES"), 3.0);
    page_->showValues(values);
    page_->FORMA();
    control<QCheckBox>("CBDESAYUNO")->click();
    control<QCheckBox>("CBCOMIDA")->click();
    // CBCOMIDA is ticked twice, ending unticked, and the page still counts as modified.
    control<QCheckBox>("CBCOMIDA")->click();
    EXPECT_TRUE(page_->LMODIFICADO());
    EXPECT_EQ(place("LUGARDES")->currentText(), QStringLiteral("Escuela"));
    for (const char* list : {"LUGARDES", "LUGARCM", "LUGARCOM", "LUGARCV", "LUGARCENA"})
        EXPECT_TRUE(place(list)->isEnabled()) << list;
}

TEST_F(HabitosPage, ThePrintTextsDescribeThePageAsItStandsUnsaved) {
    storeHabits();
    openPatient();
    control<QPushButton>("SELECCIONA")->click();
    // The print texts read the section's values, not the controls, so each change must be taken
    // before the texts are checked.
    page_->takeValues();
    EXPECT_EQ(APETITO(page_->section().page()), QStringLiteral("Bueno"));
    // The text is "En Ocasiones", which differs from the button caption "&En ocasiones", so it
    // does not come from the caption.
    EXPECT_EQ(DISFRUTA(page_->section().page()), QStringLiteral("En Ocasiones"));
    EXPECT_EQ(CUANDO(page_->section().page()), QStringLiteral("Hambre"));
    control<QRadioButton>("RBNUNCA")->click();
    control<QRadioButton>("RBPOBRE")->click();
    control<QCheckBox>("LMIEDO")->click();
    page_->takeValues();
    EXPECT_EQ(APETITO(page_->section().page()), QStringLiteral("Pobre"));
    EXPECT_EQ(DISFRUTA(page_->section().page()), QStringLiteral("Nunca"));
    // CUANDO joins the ticked feelings in order, separated by ", ".
    EXPECT_EQ(CUANDO(page_->section().page()), QStringLiteral("Hambre, Miedo"));
}

TEST_F(HabitosPage, SeleccionaShowsTheStoredConsultationInTheFormView) {
    storeHabits();
    openPatient();
    // openPatient leaves the history view up, with the form's controls hidden.
    EXPECT_TRUE(control("BRTABLA")->isVisible());
    EXPECT_FALSE(control("RGBAPETACT")->isVisible());
    control<QPushButton>("SELECCIONA")->click();
    EXPECT_FALSE(control("BRTABLA")->isVisible());
    // The form view hides NUEVO along with the browser.
    EXPECT_FALSE(control("NUEVO")->isVisible());
    EXPECT_TRUE(control("LUGARDES")->isVisible());
    EXPECT_EQ(groupValue("RGBAPETACT"), 1);
    EXPECT_EQ(groupValue("RGBDISFRUTA"), 3);
    EXPECT_TRUE(control<QCheckBox>("CBDESAYUNO")->isChecked());
    EXPECT_EQ(place("LUGARDES")->currentText(), QStringLiteral("Trabajo"));
    EXPECT_EQ(control<QLineEdit>("CQHORAS")->text(), QStringLiteral("11 y 17"));
    EXPECT_EQ(page_->DFECHAF(), kStored);
}

// The record window over a folder whose patient has a stored habits
// consultation, opened from its list.
class HabitosInRecordWindow : public testing::InRecordWindow<HabitosPage, HABITOS> {
  public:
    // Stores the habits consultation before the window opens and shows the page named HABITOS.
    HabitosInRecordWindow() : InRecordWindow(&HabitosPage::storeHabits, "HABITOS") {}
};

TEST_F(HabitosInRecordWindow, TheMealTimesTakeNoMoreThanTheirFieldHolds) {
    // 16 is the width the window gives the meal-times edit, matching what its field holds.
    EXPECT_EQ(onPage<QLineEdit>("CQHORAS")->maxLength(), 16);
}

TEST_F(HabitosInRecordWindow, AStoredConsultationIsListedOpenedChangedAndSaved) {
    // A reference into the section, taken once; it is read again after saving to see the refreshed
    // history.
    const BARRAYSERVER& history = shown_->section().history();
    ASSERT_EQ(history.rowCount(), 1);
    EXPECT_EQ(history.value(0, 0).toDate(), ui::toQDate(kStored));
    // Trimmed because the history's text columns come padded.
    EXPECT_EQ(history.value(0, 1).toString().trimmed(), QStringLiteral("Bueno"));
    EXPECT_EQ(history.value(0, 2).toString().trimmed(), QStringLiteral("Trabajo"));
    // Opening the patient put the newest consultation on the page already.
    EXPECT_EQ(onPage<ui::RadioGroup>("RGBDISFRUTA")->value(), 3);
    EXPECT_EQ(shown_->DFECHAF(), kStored);

    onPage<QPushButton>("SELECCIONA")->click();
    EXPECT_EQ(onPage<ui::RadioGroup>("RGBAPETACT")->value(), 1);
    EXPECT_EQ(onPage<QComboBox>("LUGARDES")->currentText(), QStringLiteral("Trabajo"));
    // Once the form view is up, the window's TABLA control is shown for going back to the history.
    EXPECT_TRUE(ui::require(opened_.window.get(), QStringLiteral("TABLA"))->isVisible());

    onPage<QRadioButton>("RBPOBRE")->click();
    // CENAL was never stored, so the list starts on N/A; Up moves it to Otro, which is why code 5
    // is expected below.
    QTest::keyClick(onPage("LUGARCENA"), Qt::Key_Up);
    clickGuardar();

    // A single record after saving means Guardar rewrote the stored consultation instead of adding
    // one.
    const auto records = onlyRecord();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->getDate("FECHA"), kStored);
    // 3 comes from RBPOBRE, while DISFRCOMER keeps the stored 3 because that answer was left
    // alone.
    EXPECT_EQ(records->getNumber("APETITOACT"), 3);
    EXPECT_EQ(records->getNumber("DISFRCOMER"), 3);
    EXPECT_EQ(records->getNumber("CENAL"), 5);
    EXPECT_TRUE(records->getLogical("Hambre"));
    ASSERT_EQ(history.rowCount(), 1);
    // The history row now shows the saved appetite.
    EXPECT_EQ(history.value(0, 1).toString().trimmed(), QStringLiteral("Pobre"));
}

}  // namespace
}  // namespace vitaplena
