/*
 * Exercises the FAMILIARES page alone and offscreen, with its age given by a lambda that reads the
 * fixture's age member. A test can therefore change the age between steps. Tests compare its
 * controls with the layout table and carry a patient row through showRow and back out through
 * values. They also check that LMODIFICADO is raised only by user edits and cleared by showRow.
 * Finally they check when the red advice line FTSOLICITUD appears. The advice is weighed on a
 * click on a box or on a change of focus, not by showRow, so a newly shown row keeps the previous
 * weighing until the next such event.
 */
#include "record/windows/familiares.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/layout_builder.h"
#include "tests/record_windows/patient_row_page.h"

// The family-history page offscreen: its layout, a patient row through it
// and back, the modified flag, and the advice to request laboratory tests.
namespace vitaplena {
namespace {

using R = PatientRow;

// The exact advice text. Tests expect it unchanged whether the line is shown or hidden; only its
// visibility follows the boxes and the age.
const QString kAdvice =
    QStringLiteral("Solicitar: química sanguínea, perfil de lípidos y examen general de orina");

class FamiliaresPage : public ::testing::Test {
  public:
    void SetUp() override {
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    template <typename T = QWidget>
    T* control(const char* name) {
        return ui::require<T>(&page, QString::fromLatin1(name));
    }
    QCheckBox* box(const char* name) { return control<QCheckBox>(name); }
    QPlainTextEdit* history() { return control<QPlainTextEdit>("CPPATOLOGICOS"); }
    QLineEdit* advice() { return control<QLineEdit>("FTSOLICITUD"); }
    // isVisibleTo(&page) answers from the page's own hiding of the line, so the result does not
    // depend on the window being on screen.
    bool adviceShown() { return advice()->isVisibleTo(&page); }
    // QTest clicks at the centre of the box by default, which toggles it.
    void click(const char* name) { QTest::mouseClick(box(name), Qt::LeftButton); }
    void clickAll(const std::vector<const char*>& names) {
        for (const char* name : names)
            click(name);
    }

    // The page's callback reads this member each time it is called, so setting it mid-test changes
    // the next weighing. The default of 40 is an adult.
    uint32_t age = 40;
    // Members are initialised in declaration order, so age exists before the page captures this
    // for its callback.
    FAMILIARES page{nullptr, [this] { return age; }};
};

TEST_F(FamiliaresPage, IsBuiltFromItsLayoutWithTheControlsInIdOrder) {
    const struct {
        int id;
        const char* name;
        const char* field;
        const char* caption;  // UTF-8; a check box's text, a label's text
    } expected[] = {
        {100, "FIXEDTEXT1", "", "Antecedentes Familiares"},
        {101, "LOBESIDAD", "AFOBESIDAD", "Sobrepeso u Obesidad"},
        {102, "LDIABETES1", "AFDIABETE1", "Diabetes tipo 1"},
        {103, "LDIABETES2", "AFDIABETE2", "Diabetes tipo 2"},
        {104, "LCARDIOVASCULAR", "AFCARDIOV", "Enfermedades\ncardiovasculares"},
        {105, "LCOLESTEROL", "AFCOLESTER", "Hipercolesterolemia"},
        {106, "LTRIGLICERIDO", "AFTRIGLICE", "Hipertrigliceridemia"},
        {107, "LARTERIAL", "AFARTERIAL", "Hipertensión Arterial"},
        {108, "LGOTA", "AFGOTA", "Gota"},
        {109, "LALCOHOL", "AFALCOHOL", "Alcoholismo"},
        {110, "LCANCER", "AFCANCER", "Cáncer"},
        {111, "LCIRROSIS", "AFCIRROSIS", "Cirrosis"},
        {112, "LRENAL", "AFRENAL", "Insuficiencia Renal"},
        {113, "FIXEDTEXT2", "", "Antecedentes Personales Patológicos:     "},
        {114, "CPPATOLOGICOS", "APERSPAT", nullptr},
        {115, "FTSOLICITUD", "", nullptr},
        {116, "FIXEDTEXT3", "",
         "Cirugías, Hospitalizaciones previas, Medicamentos Actuales, Suplementos y "
         "Complementos"},
    };
    // Checks the page's title and name before its controls.
    testing::expectPatientRowPage(page, "Antecedentes Familiares", "FAMILIARES");
    for (const auto& c : expected) {
        const QWidget* widget = testing::expectRowControl(page, c.id, c.name, c.field);
        // A null widget means expectRowControl found no control to inspect further. Edit fields
        // carry no caption to compare.
        if (widget == nullptr || c.caption == nullptr) continue;
        // A caption is the text of a check box, or otherwise the text of a label.
        if (const auto* checkBox = qobject_cast<const QCheckBox*>(widget))
            EXPECT_EQ(checkBox->text(), QString::fromUtf8(c.caption)) << c.name;
        else
            EXPECT_EQ(qobject_cast<const QLabel*>(widget)->text(), QString::fromUtf8(c.caption))
                << c.name;
    }
    // No control may exist after the last id listed, 116.
    EXPECT_EQ(ui::controlById(&page, 117), nullptr);
}

TEST_F(FamiliaresPage, ChecksStandInThreeColumnsOfFourWithTheirTextsLeftOfTheBoxes) {
    // Indexed [column][row]: each inner list is one column read from top to bottom.
    const char* const columns[3][4] = {
        {"LOBESIDAD", "LDIABETES1", "LDIABETES2", "LCARDIOVASCULAR"},
        {"LCOLESTEROL", "LTRIGLICERIDO", "LARTERIAL", "LGOTA"},
        {"LALCOHOL", "LCANCER", "LCIRROSIS", "LRENAL"},
    };
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 4; ++row) {
            const QCheckBox* check = box(columns[column][row]);
            // RightToLeft puts each box's text on its left and the square on its right.
            EXPECT_EQ(check->layoutDirection(), Qt::RightToLeft) << columns[column][row];
            // Every box lines up with the top box of its column, each lies below the one above it,
            // and the same row sits at one height across columns that step to the right.
            EXPECT_EQ(check->x(), box(columns[column][0])->x()) << columns[column][row];
            if (row > 0) {
                EXPECT_GT(check->y(), box(columns[column][row - 1])->y());
            }
            if (column > 0) {
                EXPECT_EQ(check->y(), box(columns[column - 1][row])->y());
                EXPECT_GT(check->x(), box(columns[column - 1][row])->x());
            }
        }
    }
}

TEST_F(FamiliaresPage, AClickAnywhereOnAConditionTicksIt) {
    page.showRow({});
    // The click lands 2 pixels from the left edge. With the text left of the box, that is over the
    // text, far from the square, so the whole control must toggle.
    QTest::mouseClick(box("LGOTA"), Qt::LeftButton, {}, QPoint(2, box("LGOTA")->height() / 2));
    EXPECT_TRUE(box("LGOTA")->isChecked());
    // values({}) fills a default row from the controls, so the tick comes back as LGOTA true.
    EXPECT_TRUE(page.values({}).LGOTA);
}

TEST_F(FamiliaresPage, ControlsThePageMakesUseAPlainEightPointFont) {
    // Only direct children are checked, and labels are exempt.
    for (const QWidget* widget : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<const QLabel*>(widget)) continue;
        EXPECT_EQ(widget->font().pointSize(), 8) << widget->objectName().toStdString();
        EXPECT_FALSE(widget->font().bold()) << widget->objectName().toStdString();
    }
}

TEST_F(FamiliaresPage, AdviceIsWrittenReadOnlyRedOnWhiteAndHiddenAtFirst) {
    EXPECT_EQ(advice()->text(), kAdvice);
    EXPECT_TRUE(advice()->isReadOnly());
    // Red text on a white base; read-only keeps the advice from being typed over.
    EXPECT_EQ(advice()->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(advice()->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_FALSE(adviceShown());
}

TEST_F(FamiliaresPage, HistoryStartsWithItsHintAndNeitherWrapsNorTakesTab) {
    // The history starts holding the same hint text as the FIXEDTEXT3 caption.
    EXPECT_EQ(history()->toPlainText(),
              QStringLiteral("Cirugías, Hospitalizaciones previas, Medicamentos Actuales, "
                             "Suplementos y Complementos"));
    EXPECT_EQ(history()->lineWrapMode(), QPlainTextEdit::NoWrap);
    // With tabChangesFocus, Tab moves the focus out of the history instead of typing a tab.
    EXPECT_TRUE(history()->tabChangesFocus());
}

using MemberCase = testing::RowMembers;

class FamilyRoundTrip : public FamiliaresPage, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(FamilyRoundTrip, RowComesBackAsItWasShown) {
    // expectRowRoundTrip gets each case together with a change that sets NPESOHAB to 61.5, a
    // member with no control on this page.
    testing::expectRowRoundTrip(page, GetParam(), [](PatientRow& row) { row.NPESOHAB = 61.5; });
}

// One entry per check box. The pointer to member lets a test set or read the matching PatientRow
// flag by the control's name.
const std::pair<const char*, bool R::*> kConditions[] = {
    {"LOBESIDAD", &R::LOBESIDAD},     {"LDIABETES1", &R::LDIABETES1},
    {"LDIABETES2", &R::LDIABETES2},   {"LCARDIOVASCULAR", &R::LCARDIOVASCULAR},
    {"LCOLESTEROL", &R::LCOLESTEROL}, {"LTRIGLICERIDO", &R::LTRIGLICERIDO},
    {"LARTERIAL", &R::LARTERIAL},     {"LGOTA", &R::LGOTA},
    {"LALCOHOL", &R::LALCOHOL},       {"LCANCER", &R::LCANCER},
    {"LCIRROSIS", &R::LCIRROSIS},     {"LRENAL", &R::LRENAL},
};

std::vector<MemberCase> familyMembers() {
    std::vector<MemberCase> cases;
    for (const auto& [name, member] : kConditions)
        cases.push_back({name, [member](PatientRow& row) { row.*member = true; }});
    cases.push_back({"NoneTicked", [](PatientRow&) {}});
    cases.push_back({"AllTicked", [](PatientRow& row) {
                         for (const auto& condition : kConditions)
                             row.*condition.second = true;
                     }});
    cases.push_back({"History", [](PatientRow& row) {
                         row.CPPATOLOGICOS = QStringLiteral("Apendicectomía 2010");
                     }});
    cases.push_back({"HistoryOfSeveralLines", [](PatientRow& row) {
                         // CRLF endings and an empty line must survive the round trip as they are.
                         row.CPPATOLOGICOS =
                             QStringLiteral("Metformina 850 mg\r\nOmeprazol\r\n\r\nVitamina D");
                     }});
    return cases;
}

// rowMembersName turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(Members, FamilyRoundTrip, ::testing::ValuesIn(familyMembers()),
                         testing::rowMembersName);

TEST_F(FamiliaresPage, ShowingARowTicksItsBoxesAndWritesItsHistory) {
    PatientRow row;
    row.LDIABETES2 = true;
    row.LRENAL = true;
    row.CPPATOLOGICOS = QStringLiteral("Colecistectomía\r\nLosartán");
    page.showRow(row);
    for (const auto& [name, member] : kConditions)
        EXPECT_EQ(box(name)->isChecked(), row.*member) << name;
    // The editor shows CRLF as plain line breaks; the stored form is restored only by values.
    EXPECT_EQ(history()->toPlainText(), QStringLiteral("Colecistectomía\nLosartán"));
}

TEST_F(FamiliaresPage, TypedHistoryComesBackWithItsLinesEndingInCrLfAndNoTrailingBlanks) {
    page.showRow({});
    history()->setFocus();
    QTest::keyClicks(history(), QStringLiteral("Insulina"));
    QTest::keyClick(history(), Qt::Key_Return);
    QTest::keyClicks(history(), QStringLiteral("Aspirina  "));
    // The Return typed comes back as CRLF, and the two trailing spaces after Aspirina are dropped.
    EXPECT_EQ(page.values({}).CPPATOLOGICOS, QStringLiteral("Insulina\r\nAspirina"));
}

struct EditCase {
    const char* name;
    std::function<void(FamiliaresPage&)> edit;
};

// Gives gtest a readable name for the case instead of a dump of its bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class FamilyUserEdit : public FamiliaresPage, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FamilyUserEdit, MarksThePageModifiedWhereLoadingAndFocusDoNot) {
    PatientRow row;
    row.LGOTA = true;
    row.CPPATOLOGICOS = QStringLiteral("Ninguno");
    page.showRow(row);
    EXPECT_FALSE(page.LMODIFICADO());
    // Moving the focus from the history to a box and back weighs the advice but must not mark the
    // page.
    history()->setFocus();
    box("LGOTA")->setFocus();
    history()->setFocus();
    EXPECT_FALSE(page.LMODIFICADO());

    // Each case makes one user edit, which must raise the flag; showing a row afterwards must
    // lower it again.
    GetParam().edit(*this);
    EXPECT_TRUE(page.LMODIFICADO());
    page.showRow({});
    EXPECT_FALSE(page.LMODIFICADO());
}

std::vector<EditCase> userEdits() {
    std::vector<EditCase> cases;
    for (const auto& condition : kConditions) {
        const char* name = condition.first;
        // name points at a string literal from kConditions, so the lambda can keep the pointer
        // beyond this loop.
        cases.push_back({name, [name](FamiliaresPage& p) { p.click(name); }});
    }
    // The row loaded in the test has LGOTA ticked, so this click unticks it.
    cases.push_back({"UntickingABox", [](FamiliaresPage& p) { p.click("LGOTA"); }});
    cases.push_back({"SpaceOnABox", [](FamiliaresPage& p) {
                         p.box("LCANCER")->setFocus();
                         // Space toggles the box that has the focus, the keyboard path to a tick.
                         QTest::keyClick(p.box("LCANCER"), Qt::Key_Space);
                     }});
    cases.push_back({"TypingTheHistory", [](FamiliaresPage& p) {
                         p.history()->setFocus();
                         QTest::keyClicks(p.history(), QStringLiteral("x"));
                     }});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Controls, FamilyUserEdit, ::testing::ValuesIn(userEdits()),
                         [](const ::testing::TestParamInfo<EditCase>& c) {
                             return std::string(c.param.name);
                         });

struct AdviceCase {
    const char* name;
    std::vector<const char*> clicked;
    // The age the page's callback returns for this case.
    uint32_t age;
    bool shown;
};

void PrintTo(const AdviceCase& c, std::ostream* os) {
    *os << c.name;
}

class AdviceOnClick : public FamiliaresPage, public ::testing::WithParamInterface<AdviceCase> {};

TEST_P(AdviceOnClick, ShowsForThreeMetabolicConditionsOfAnAdult) {
    age = GetParam().age;
    page.showRow({});
    // Each click weighs the advice again, so only the state after the last click counts.
    clickAll(GetParam().clicked);
    EXPECT_EQ(adviceShown(), GetParam().shown);
    // Hidden or shown, the line keeps its text.
    EXPECT_EQ(advice()->text(), kAdvice);
}

// Three counted conditions at 18 show the advice, and the same three at 17 do not. Alcoholism,
// cancer, cirrhosis and renal failure tick without counting, leaving two. An age of 0 hides it
// even with four. A third box ticked and then unticked leaves two.
INSTANTIATE_TEST_SUITE_P(
    Families, AdviceOnClick,
    ::testing::Values(
        AdviceCase{"ThreeAtEighteen", {"LOBESIDAD", "LCOLESTEROL", "LGOTA"}, 18, true},
        AdviceCase{"ThreeAtSeventeen", {"LOBESIDAD", "LCOLESTEROL", "LGOTA"}, 17, false},
        AdviceCase{"TwoAndTheFourUncounted",
                   {"LDIABETES1", "LARTERIAL", "LALCOHOL", "LCANCER", "LCIRROSIS", "LRENAL"},
                   40,
                   false},
        AdviceCase{
            "NoAgeComputed", {"LDIABETES1", "LDIABETES2", "LCARDIOVASCULAR", "LGOTA"}, 0, false},
        AdviceCase{"ThirdTickedAndUnticked",
                   {"LDIABETES2", "LTRIGLICERIDO", "LARTERIAL", "LARTERIAL"},
                   40,
                   false}),
    [](const ::testing::TestParamInfo<AdviceCase>& c) { return std::string(c.param.name); });

TEST_F(FamiliaresPage, UntickingOneOfThreeHidesTheAdviceAtThatClick) {
    page.showRow({});
    clickAll({"LOBESIDAD", "LDIABETES1", "LDIABETES2"});
    ASSERT_TRUE(adviceShown());
    // Unticking drops the count from three to two, and the advice goes at that very click.
    click("LDIABETES1");
    EXPECT_FALSE(adviceShown());
}

TEST_F(FamiliaresPage, ALoadedFamilyShowsTheAdviceOnlyAtTheFirstClickOrFocusChange) {
    PatientRow row;
    row.LOBESIDAD = row.LDIABETES2 = row.LARTERIAL = true;
    // showRow alone does not weigh the advice; the focus change on the next line does.
    page.showRow(row);
    EXPECT_FALSE(adviceShown());
    history()->setFocus();
    EXPECT_TRUE(adviceShown());

    page.showRow({});
    EXPECT_TRUE(adviceShown());  // the last weighing stands
    // LRENAL does not count, but the click weighs the now empty row, which hides the advice.
    click("LRENAL");
    EXPECT_FALSE(adviceShown());
}

TEST_F(FamiliaresPage, TheAgeCountsAsItStandsWhenTheAdviceIsWeighed) {
    age = 17;
    page.showRow({});
    clickAll({"LOBESIDAD", "LDIABETES1", "LDIABETES2"});
    ASSERT_FALSE(adviceShown());
    // The age changes only the next weighing, so the advice stays hidden until the focus moves.
    age = 18;
    EXPECT_FALSE(adviceShown());
    history()->setFocus();
    EXPECT_TRUE(adviceShown());
}

// Showing the advice must not count as an edit of the family history.
TEST_F(FamiliaresPage, TheAdviceAloneNeverMarksThePageModified) {
    PatientRow row;
    row.LOBESIDAD = row.LDIABETES2 = row.LARTERIAL = true;
    page.showRow(row);
    history()->setFocus();
    ASSERT_TRUE(adviceShown());
    EXPECT_FALSE(page.LMODIFICADO());
}

}  // namespace
}  // namespace vitaplena
