#include "record/windows/antropometrica.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "controls/calcsle.h"
#include "controls/numbersettings.h"
#include "controls/popupcalc.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/radio_group.h"
#include "tests/record_windows/patient_row_page.h"
#include "tests/support/message_box_watcher.h"

// The weight-history page offscreen: its layout, a patient row through it
// and back, the modified flag, and the habitual weight it hands the record.
namespace vitaplena {
namespace {

using R = PatientRow;

class AntropometricaPage : public ::testing::Test {
  public:
    void SetUp() override {
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    template <typename T = QWidget>
    T* control(const char* name) {
        return ui::require<T>(&page, QString::fromUtf8(name));
    }
    INLINECALCSLE* weight(const char* name) { return control<INLINECALCSLE>(name); }
    void click(const char* name) {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
    }
    // Types into a weight from its start, over what it held.
    void typeWeight(const char* name, const char* typed) {
        weight(name)->setFocus();
        QTest::keyClicks(weight(name), QString::fromLatin1(typed));
    }

    NumberSettings settings;
    ANTROPOMETRICA page{nullptr, settings};
};

TEST_F(AntropometricaPage, IsBuiltFromItsLayoutWithTheControlsInIdOrder) {
    const struct {
        int id;
        const char* name;  // UTF-8
        const char* field;
        const char* format;
    } expected[] = {
        {100, "FIXEDTEXT1", "", ""},
        {101, "RGBACOSTUMBRA", "PESARSE", "ENTERO"},
        {102, "RBCOSTSI", "", ""},
        {103, "RBCOSTNO", "", ""},
        {104, "RBGFRECUENCIA", "FRECPESO", "ENTERO"},
        {105, "RBDIARIO", "", ""},
        {106, "RBSEMANAL", "", ""},
        {107, "RBMENSUAL", "", ""},
        {108, "RBOCASION", "", ""},
        {109, "RGBPROBLEMA", "PROBPESO", "ENTERO"},
        {110, "RBPROBSI", "", ""},
        {111, "RBPROBNO", "", ""},
        {112, "RBGTIPOPROB", "TIPOPROB", "ENTERO"},
        {113, "RBBAJOPESO", "", ""},
        {114, "RBSOBREPESO", "", ""},
        {115, "RBINESTABILIDAD", "", ""},
        {116, "FIXEDTEXT10", "", ""},
        {117, "CINICIO", "INICIOPROB", ""},
        {118, "FIXEDTEXT9", "", ""},
        {119, "NPESOHAB", "PESOHABIT", "UNDECIMAL"},
        {120, "RGBSEISMESES", "SEISMESES", "ENTERO"},
        {121, "RBAUMENTÓ", "", ""},
        {122, "RBMANTUVO", "", ""},
        {123, "RBDISMINUYÓ", "", ""},
        {124, "FIXEDTEXT11", "", ""},
        {125, "NPESOMAX", "PESOMAX", "UNDECIMAL"},
        {126, "RBGMODIFICA", "MODIFDIETA", "ENTERO"},
        {127, "RBMODSI", "", ""},
        {128, "RBMODNO", "", ""},
        {129, "RGBTIPOCAMBIO", "", ""},
        {130, "LHORARIO", "MODHORARIO", ""},
        {131, "LTIPOALIM", "MODTIPALIM", ""},
        {132, "LCANTIDADES", "MODCANTID", ""},
        {133, "RBGAPARIENCIA", "APARIENCIA", "ENTERO"},
        {134, "RBEXTREMADAMENTE", "", ""},
        {135, "RBMODERADA", "", ""},
        {136, "RBLIGERAMENTE", "", ""},
        {137, "RBNOMOLESTA", "", ""},
        {138, "RGBDESEO", "DESEO", "ENTERO"},
        {139, "RBBAJAR", "", ""},
        {140, "RBSUBIR", "", ""},
        {141, "RBMANTENERSE", "", ""},
    };
    testing::expectPatientRowPage(page, "Evaluación Antropométrica", "ANTROPOMETRICA");
    for (const auto& c : expected) {
        const QWidget* widget = testing::expectRowControl(page, c.id, c.name, c.field);
        if (widget == nullptr) continue;
        EXPECT_EQ(widget->property(ui::kFormatProperty).toString(), QString::fromLatin1(c.format))
            << c.name;
    }
    EXPECT_EQ(ui::controlById(&page, 142), nullptr);
}

TEST_F(AntropometricaPage, CaptionsReadAsTheyShouldWithTheHeadingAndHabitualWeightBold) {
    const struct {
        const char* name;
        const char* caption;  // UTF-8
        int points;           // 0: the page's font
        bool bold;
    } expected[] = {
        {"FIXEDTEXT1", "Historia de Peso Corporal", 10, true},
        {"FIXEDTEXT10", "¿Cuándo inicia?", 0, false},
        {"FIXEDTEXT9", "Peso &Habitual (Kg):", 8, true},
        {"FIXEDTEXT11", "Peso &máximo alcanzado (sin embarazo)", 0, false},
    };
    for (const auto& c : expected) {
        const QLabel* label = control<QLabel>(c.name);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(label->font().pointSize(), c.points ? c.points : page.font().pointSize())
            << c.name;
        EXPECT_EQ(label->font().bold(), c.bold) << c.name;
    }
    const struct {
        const char* name;
        const char* title;  // UTF-8
    } groups[] = {
        {"RGBACOSTUMBRA", "¿&Acostumbra Pesarse?"},
        {"RBGFRECUENCIA", "¿Con qué &frecuencia?"},
        {"RGBPROBLEMA", "¿&Problemas de peso?"},
        {"RBGTIPOPROB", ""},
        {"RGBSEISMESES", "En los últimos &6 meses su peso:"},
        {"RBGMODIFICA", "¿Ha modificado su &dieta?"},
        {"RGBTIPOCAMBIO", "Tipo de &cambio"},
        {"RBGAPARIENCIA", "Le Molesta su apariencia física"},
        {"RGBDESEO", "Usted desea"},
    };
    for (const auto& g : groups)
        EXPECT_EQ(control<ui::RadioGroup>(g.name)->title(), QString::fromUtf8(g.title)) << g.name;
    const struct {
        const char* name;
        const char* caption;
    } boxes[] = {
        {"LHORARIO", "Horario y número de comidas"},
        {"LTIPOALIM", "Tipo de Alimentos"},
        {"LCANTIDADES", "Cantidades"},
    };
    for (const auto& b : boxes)
        EXPECT_EQ(control<QCheckBox>(b.name)->text(), QString::fromUtf8(b.caption)) << b.name;
    EXPECT_EQ(control<QLabel>("FIXEDTEXT9")->buddy(), weight("NPESOHAB"));
    EXPECT_EQ(control<QLabel>("FIXEDTEXT11")->buddy(), weight("NPESOMAX"));
}

struct ButtonCase {
    const char* group;
    const char* button;  // UTF-8
    const char* caption;
    int value;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.group << '_' << c.value;
}

const ButtonCase kButtons[] = {
    {"RGBACOSTUMBRA", "RBCOSTSI", "Sí", 1},
    {"RGBACOSTUMBRA", "RBCOSTNO", "No", 2},
    {"RBGFRECUENCIA", "RBDIARIO", "Diario", 1},
    {"RBGFRECUENCIA", "RBSEMANAL", "Una vez a la semana", 2},
    {"RBGFRECUENCIA", "RBMENSUAL", "Una vez al mes", 3},
    {"RBGFRECUENCIA", "RBOCASION", "Ocasionalmente", 4},
    {"RGBPROBLEMA", "RBPROBSI", "Sí", 1},
    {"RGBPROBLEMA", "RBPROBNO", "No", 2},
    {"RBGTIPOPROB", "RBBAJOPESO", "Bajo Peso", 1},
    {"RBGTIPOPROB", "RBSOBREPESO", "Sobrepeso u Obesidad", 2},
    {"RBGTIPOPROB", "RBINESTABILIDAD", "Inestabilidad", 3},
    {"RGBSEISMESES", "RBAUMENTÓ", "Aumentó", 1},
    {"RGBSEISMESES", "RBMANTUVO", "Se Mantuvo", 2},
    {"RGBSEISMESES", "RBDISMINUYÓ", "Disminuyó", 3},
    {"RBGMODIFICA", "RBMODSI", "Sí", 1},
    {"RBGMODIFICA", "RBMODNO", "No", 2},
    {"RBGAPARIENCIA", "RBEXTREMADAMENTE", "Extremadamente", 1},
    {"RBGAPARIENCIA", "RBMODERADA", "Moderadamente", 2},
    {"RBGAPARIENCIA", "RBLIGERAMENTE", "Ligeramente", 3},
    {"RBGAPARIENCIA", "RBNOMOLESTA", "No le Molesta", 4},
    {"RGBDESEO", "RBBAJAR", "Bajar de Peso", 1},
    {"RGBDESEO", "RBSUBIR", "Subir de Peso", 2},
    {"RGBDESEO", "RBMANTENERSE", "Mantenerse", 3},
};

// The group members of the row by group name.
int R::*groupMember(const char* group) {
    const std::pair<const char*, int R::*> members[] = {
        {"RGBACOSTUMBRA", &R::RGBACOSTUMBRA}, {"RBGFRECUENCIA", &R::RBGFRECUENCIA},
        {"RGBPROBLEMA", &R::RGBPROBLEMA},     {"RBGTIPOPROB", &R::RBGTIPOPROB},
        {"RGBSEISMESES", &R::RGBSEISMESES},   {"RBGMODIFICA", &R::RBGMODIFICA},
        {"RBGAPARIENCIA", &R::RBGAPARIENCIA}, {"RGBDESEO", &R::RGBDESEO},
    };
    for (const auto& [name, member] : members) {
        if (QByteArray(name) == group) return member;
    }
    return nullptr;
}

class GroupButton : public AntropometricaPage, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(GroupButton, ClickedButtonGivesItsGroupTheButtonsNumberAndMarksThePage) {
    const ButtonCase& c = GetParam();
    page.showRow({});
    EXPECT_EQ(control<QRadioButton>(c.button)->text(), QString::fromUtf8(c.caption));
    click(c.button);
    EXPECT_EQ(control<ui::RadioGroup>(c.group)->value(), c.value);
    PatientRow expected;
    expected.*groupMember(c.group) = c.value;
    EXPECT_EQ(page.values({}), expected);
    EXPECT_TRUE(page.LMODIFICADO());
}

TEST_P(GroupButton, ShownNumberChoosesTheButtonAndLoadingMarksNothing) {
    const ButtonCase& c = GetParam();
    PatientRow row;
    row.*groupMember(c.group) = c.value;
    page.showRow(row);
    EXPECT_TRUE(control<QRadioButton>(c.button)->isChecked());
    EXPECT_FALSE(page.LMODIFICADO());
    page.showRow({});
    EXPECT_FALSE(control<QRadioButton>(c.button)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Buttons, GroupButton, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& c) {
                             return std::string(c.param.group) + '_' +
                                    std::to_string(c.param.value);
                         });

using MemberCase = testing::RowMembers;

class WeightHistoryRoundTrip : public AntropometricaPage,
                               public ::testing::WithParamInterface<MemberCase> {};

TEST_P(WeightHistoryRoundTrip, RowComesBackAsItWasShown) {
    testing::expectRowRoundTrip(page, GetParam(), [](PatientRow& row) { row.LGOTA = true; });
}

INSTANTIATE_TEST_SUITE_P(
    Members, WeightHistoryRoundTrip,
    ::testing::Values(MemberCase{"Nothing", [](R&) {}},
                      MemberCase{"WeighsRegularly", [](R& r) { r.RGBACOSTUMBRA = 1; }},
                      MemberCase{"DoesNotWeigh", [](R& r) { r.RGBACOSTUMBRA = 2; }},
                      MemberCase{"Frequency", [](R& r) { r.RBGFRECUENCIA = 4; }},
                      MemberCase{"WeightProblem", [](R& r) { r.RGBPROBLEMA = 1; }},
                      MemberCase{"KindOfProblem", [](R& r) { r.RBGTIPOPROB = 3; }},
                      MemberCase{"WhenItBegan",
                                 [](R& r) { r.CINICIO = QStringLiteral("Después de 2015"); }},
                      MemberCase{"HabitualWeight", [](R& r) { r.NPESOHAB = 72.5; }},
                      MemberCase{"LastSixMonths", [](R& r) { r.RGBSEISMESES = 2; }},
                      MemberCase{"HighestWeight", [](R& r) { r.NPESOMAX = 103.2; }},
                      MemberCase{"ChangedDiet", [](R& r) { r.RBGMODIFICA = 1; }},
                      MemberCase{"MealTimes", [](R& r) { r.LHORARIO = true; }},
                      MemberCase{"KindOfFood", [](R& r) { r.LTIPOALIM = true; }},
                      MemberCase{"Quantities", [](R& r) { r.LCANTIDADES = true; }},
                      MemberCase{"Looks", [](R& r) { r.RBGAPARIENCIA = 4; }},
                      MemberCase{"Wish", [](R& r) { r.RGBDESEO = 3; }},
                      MemberCase{"EveryMember",
                                 [](R& r) {
                                     r.RGBACOSTUMBRA = 1;
                                     r.RBGFRECUENCIA = 2;
                                     r.RGBPROBLEMA = 1;
                                     r.RBGTIPOPROB = 2;
                                     r.CINICIO = QStringLiteral("Embarazo");
                                     r.NPESOHAB = 64.8;
                                     r.RGBSEISMESES = 1;
                                     r.NPESOMAX = 80;
                                     r.RBGMODIFICA = 2;
                                     r.LHORARIO = r.LTIPOALIM = r.LCANTIDADES = true;
                                     r.RBGAPARIENCIA = 2;
                                     r.RGBDESEO = 1;
                                 }}),
    testing::rowMembersName);

TEST_F(AntropometricaPage, WeightsShowOneDecimal) {
    PatientRow row;
    row.NPESOHAB = 65.5;
    row.NPESOMAX = 80;
    page.showRow(row);
    EXPECT_EQ(weight("NPESOHAB")->text().trimmed(), QStringLiteral("65.5"));
    EXPECT_EQ(weight("NPESOMAX")->text().trimmed(), QStringLiteral("80.0"));
}

TEST_F(AntropometricaPage, AWeightTakesOneDecimalWhenTyped) {
    page.showRow({});
    typeWeight("NPESOHAB", "72.56");
    control("CINICIO")->setFocus();
    EXPECT_EQ(weight("NPESOHAB")->text().trimmed(), QStringLiteral("72.5"));
    EXPECT_EQ(page.NPESOHAB(), 72.5);
}

// The calculators take no weight the patient table cannot hold, and name
// the largest both the field and the table take.
TEST_F(AntropometricaPage, ACalculatedWeightTooWideForTheTableIsRefused) {
    const struct {
        const char* name;
        double R::*member;
    } weights[] = {{"NPESOHAB", &R::NPESOHAB}, {"NPESOMAX", &R::NPESOMAX}};
    for (const auto& w : weights) {
        SCOPED_TRACE(w.name);
        page.showRow({});
        testing::MessageBoxWatcher boxes;
        typeWeight(w.name, "65.5*100=");
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(boxes.texts()[0],
                  QStringLiteral("El resultado 6550 no cabe en este campo: el mayor número que "
                                 "admite es 999.9. El campo conserva su valor."));
        EXPECT_EQ(page.values({}).*w.member, 65.5);
        page.showRow({});
        typeWeight(w.name, "999+0.9=");
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(page.values({}).*w.member, 999.9);
    }
}

// The row keeps three decimals; showing the weight does not cut them.
TEST_F(AntropometricaPage, AStoredWeightWithMoreDecimalsShowsOneAndComesBackWhole) {
    PatientRow row;
    row.NPESOHAB = 72.56;
    page.showRow(row);
    EXPECT_EQ(weight("NPESOHAB")->text().trimmed(), QStringLiteral("72.6"));
    EXPECT_EQ(page.values({}).NPESOHAB, 72.56);
}

TEST_F(AntropometricaPage, ArrowKeysMoveTheChoiceWithinItsGroupOnly) {
    PatientRow row;
    row.RBGFRECUENCIA = 2;
    row.RGBPROBLEMA = 1;
    page.showRow(row);
    control("RBSEMANAL")->setFocus();
    QTest::keyClick(control("RBSEMANAL"), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(page.values(row).RBGFRECUENCIA, 4);
    EXPECT_EQ(page.values(row).RGBPROBLEMA, 1);
    EXPECT_TRUE(page.LMODIFICADO());
}

TEST_F(AntropometricaPage, TheStartOfTheProblemKeepsSixteenCharacters) {
    page.showRow({});
    control<QLineEdit>("CINICIO")->setFocus();
    QTest::keyClicks(control<QLineEdit>("CINICIO"), QStringLiteral("Desde la adolescencia  "));
    EXPECT_EQ(page.values({}).CINICIO, QStringLiteral("Desde la adolesc"));
}

TEST_F(AntropometricaPage, TheChangeFrameHoldsNoAnswerOnlyItsThreeBoxesDo) {
    page.showRow({});
    click("LHORARIO");
    click("LCANTIDADES");
    EXPECT_EQ(control<ui::RadioGroup>("RGBTIPOCAMBIO")->value(), 0);
    EXPECT_TRUE(control<ui::RadioGroup>("RGBTIPOCAMBIO")->buttons().empty());
    PatientRow expected;
    expected.LHORARIO = expected.LCANTIDADES = true;
    EXPECT_EQ(page.values({}), expected);
}

struct EditCase {
    const char* name;
    std::function<void(AntropometricaPage&)> edit;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class WeightHistoryUserEdit : public AntropometricaPage,
                              public ::testing::WithParamInterface<EditCase> {};

TEST_P(WeightHistoryUserEdit, MarksThePageModifiedWhereLoadingAndFocusDoNot) {
    PatientRow row;
    row.NPESOHAB = 70;
    row.NPESOMAX = 85.5;
    row.CINICIO = QStringLiteral("2019");
    row.RGBDESEO = 1;
    page.showRow(row);
    EXPECT_FALSE(page.LMODIFICADO());
    for (const char* name : {"NPESOHAB", "CINICIO", "NPESOMAX", "NPESOHAB", "RBBAJAR"})
        control(name)->setFocus();
    EXPECT_FALSE(page.LMODIFICADO());

    GetParam().edit(*this);
    EXPECT_TRUE(page.LMODIFICADO());
    page.showRow(row);
    EXPECT_FALSE(page.LMODIFICADO());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, WeightHistoryUserEdit,
    ::testing::Values(
        EditCase{"RadioButton", [](AntropometricaPage& p) { p.click("RBSUBIR"); }},
        EditCase{"TheChosenRadioButtonAgain", [](AntropometricaPage& p) { p.click("RBBAJAR"); }},
        EditCase{"CheckBox", [](AntropometricaPage& p) { p.click("LTIPOALIM"); }},
        EditCase{"StartOfTheProblem",
                 [](AntropometricaPage& p) {
                     p.control("CINICIO")->setFocus();
                     QTest::keyClicks(p.control("CINICIO"), QStringLiteral("x"));
                 }},
        EditCase{"HabitualWeight", [](AntropometricaPage& p) { p.typeWeight("NPESOHAB", "6"); }},
        EditCase{"HighestWeight", [](AntropometricaPage& p) { p.typeWeight("NPESOMAX", "9"); }}),
    [](const ::testing::TestParamInfo<EditCase>& c) { return std::string(c.param.name); });

TEST_F(AntropometricaPage, LeavingTheHabitualWeightHandsItToTheRecordAtOnce) {
    page.showRow({});
    QSignalSpy handed(&page, &ANTROPOMETRICA::habitualWeightSet);
    typeWeight("NPESOHAB", "72.5");
    control("CINICIO")->setFocus();
    ASSERT_FALSE(handed.isEmpty());
    EXPECT_EQ(handed.last().at(0).toDouble(), 72.5);
    EXPECT_EQ(page.NPESOHAB(), 72.5);
    EXPECT_EQ(page.values({}).NPESOHAB, 72.5);
}

TEST_F(AntropometricaPage, EnteringAndLeavingTheHabitualWeightHandsTheSameWeightTwice) {
    PatientRow row;
    row.NPESOHAB = 65.5;
    page.showRow(row);
    control("CINICIO")->setFocus();
    QSignalSpy handed(&page, &ANTROPOMETRICA::habitualWeightSet);
    weight("NPESOHAB")->setFocus();
    control("CINICIO")->setFocus();
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed.at(0).at(0).toDouble(), 65.5);
    EXPECT_EQ(handed.at(1).at(0).toDouble(), 65.5);
    EXPECT_FALSE(page.LMODIFICADO());
}

TEST_F(AntropometricaPage, OtherFieldsHandNothingToTheRecord) {
    page.showRow({});
    QSignalSpy handed(&page, &ANTROPOMETRICA::habitualWeightSet);
    for (const char* name : {"CINICIO", "NPESOMAX", "CINICIO"})
        control(name)->setFocus();
    typeWeight("NPESOMAX", "90");
    control("CINICIO")->setFocus();
    EXPECT_TRUE(handed.isEmpty());
}

TEST_F(AntropometricaPage, ShowingARowHandsNothingToTheRecord) {
    QSignalSpy handed(&page, &ANTROPOMETRICA::habitualWeightSet);
    PatientRow row;
    row.NPESOHAB = 58;
    page.showRow(row);
    EXPECT_TRUE(handed.isEmpty());
}

// A habitual weight that comes without the focus leaving its field (the
// pop-up calculator's, or one typed and saved from the keyboard) reaches the
// record all the same.
TEST_F(AntropometricaPage, AHabitualWeightHandedBackOrEnteredReachesTheRecord) {
    page.showRow({});
    QSignalSpy handed(&page, &ANTROPOMETRICA::habitualWeightSet);
    weight("NPESOHAB")->setFocus();
    QTimer::singleShot(0, [] {
        auto* calc = qobject_cast<POPUPCALC*>(QApplication::activeModalWidget());
        if (calc == nullptr) return;
        calc->display()->selectAll();
        QTest::keyClicks(calc->display(), QStringLiteral("74"));
        QTest::mouseClick(calc->button(QStringLiteral("Salvar")), Qt::LeftButton);
    });
    QTest::mouseDClick(weight("NPESOHAB"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(handed.isEmpty());
    EXPECT_EQ(handed.last().at(0).toDouble(), 74);

    weight("NPESOHAB")->selectAll();
    QTest::keyClicks(weight("NPESOHAB"), QStringLiteral("68.5"));
    weight("NPESOHAB")->enterValue();
    EXPECT_EQ(handed.last().at(0).toDouble(), 68.5);
    EXPECT_EQ(page.values({}).NPESOHAB, 68.5);
}

}  // namespace
}  // namespace vitaplena
