/*
 * Exercises the PERSONALES page on screen with a clock fixed to kToday, so ages never depend on
 * the day the tests run. The fixture keeps every ageComputed, classShown and birthDateSlip signal
 * in order, so tests can check both what the page shows and what it tells the record. Tests load
 * rows with showRow, drive controls with QTest key and mouse events, and read the row back with
 * values. Age and class are only worked out when the focus moves, so many tests end by moving it
 * to another field.
 */
#include "record/windows/personales.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "controls/datesle.h"
#include "controls/numbersettings.h"
#include "controls/slebutton.h"
#include "platform/ui/layout_builder.h"
#include "record/windows/personales_layout.h"
#include "tests/record_windows/patient_row_page.h"
#include "tests/support/dates.h"

// The personal-data page offscreen: its layout, a patient row through it and
// back, and the age and class it derives when the focus moves.
namespace vitaplena {
namespace {

using testing::ymd;

// Ages are counted on this day in every test.
const xbase::Date kToday = ymd(2024, 3, 1);

// Each test gets a fresh page with its signals recorded. The helpers find controls by object name
// through ui::require.
class PersonalesPage : public ::testing::Test {
  public:
    void SetUp() override {
        // Every signal from here on is appended in order, so a test reads the latest one with
        // back().
        QObject::connect(&page, &PERSONALES::ageComputed, [this](xbase::Date birth, quint32 years) {
            ages.emplace_back(birth, years);
        });
        QObject::connect(&page, &PERSONALES::classShown, [this](bool woman, bool gynaecology) {
            classes.emplace_back(woman, gynaecology);
        });
        QObject::connect(&page, &PERSONALES::birthDateSlip,
                         [this](const QString& message) { messages << message; });
        // The qualified call runs QWidget's own show, whatever PERSONALES itself declares under
        // that name.
        page.QWidget::show();
        // The focus changes and key clicks below rely on a window that has been exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    template <typename T = QLineEdit>
    T* control(const char* name) {
        return ui::require<T>(&page, QString::fromLatin1(name));
    }
    DATESLE* birthDate() { return control<DATESLE>("DNACIMIENTO"); }
    QComboBox* sexList() { return control<QComboBox>("CSEXO"); }

    // Types a date as dd/mm/yyyy digits into the birth date, then leaves it
    // for the given names.
    void typeBirthDate(const char* digits) {
        birthDate()->setFocus();
        // Putting the cursor at 0 makes the digits fill the date from its first position, whatever
        // the field held before.
        birthDate()->setCursorPosition(0);
        QTest::keyClicks(birthDate(), QString::fromLatin1(digits));
        // Leaving the field is what makes the page compute age and class; without this step the
        // date is typed but not acted on.
        control("CNOMBRES")->setFocus();
    }
    // isVisibleTo asks whether the page itself shows the control, so the page's own hiding of age
    // and class is what counts.
    bool shown(const char* name) { return control<QWidget>(name)->isVisibleTo(&page); }

    NumberSettings settings;
    // The clock lambda is the page's only source of today, so every age in these tests is counted
    // against kToday.
    PERSONALES page{nullptr, settings, [] { return kToday; }};
    std::vector<std::pair<xbase::Date, quint32>> ages;
    std::vector<std::pair<bool, bool>> classes;
    QStringList messages;
};

PatientRow someonesRow(const char* sex) {
    PatientRow row;
    row.NUMERO = 12;
    row.CNOMBRES = QStringLiteral("María José");
    row.CAPELLIDOS = QStringLiteral("Núñez Peña");
    row.DNACIMIENTO = ymd(1990, 4, 20);
    row.CSEXO = QString::fromLatin1(sex);
    row.COCUPACION = QStringLiteral("Enfermera");
    // LDIABETES2 is a member the page does not show. The round trips use it to prove that values
    // leaves such members as the given row has them.
    row.LDIABETES2 = true;
    row.NPESOHAB = 61.5;
    return row;
}

TEST_F(PersonalesPage, IsBuiltFromItsLayoutWithTheControlsInIdOrder) {
    const struct {
        int id;
        const char* name;
        const char* field;
    } expected[] = {
        {100, "FIXEDTEXT1", ""},      {101, "CNOMBRES", "NOMBRES"},
        {102, "FIXEDTEXT2", ""},      {103, "CAPELLIDOS", "APELLIDOS"},
        {104, "FIXEDTEXT3", ""},      {105, "DNACIMIENTO", "NACIMIENTO"},
        {106, "FIXEDTEXT4", ""},      {107, "CSEXO", "SEXO"},
        {108, "FIXEDTEXT5", ""},      {109, "COCUPACION", "OCUPACION"},
        {110, "FTTELEFONOS", ""},     {111, "CTELEFONOS", "TELEFONOS"},
        {112, "FTEMAIL", ""},         {113, "CEMAIL", "EMAIL"},
        {114, "FTEDAD", ""},          {115, "EDAD", ""},
        {116, "FTCLASIFICACION", ""}, {117, "CCLASIFICACION", ""},
    };
    testing::expectPatientRowPage(page, "Datos Personales", "PERSONALES");
    for (const auto& c : expected)
        testing::expectRowControl(page, c.id, c.name, c.field);
    // Checking that id 118 is absent makes any control added after the last expected one fail the
    // test.
    EXPECT_EQ(ui::controlById(&page, 118), nullptr);
}

TEST_F(PersonalesPage, CaptionsReadAsTheyShouldWithTheFourIdentifyingOnesBold) {
    const struct {
        const char* name;
        const char* caption;  // UTF-8
        bool bold;
        const char* buddy;
    } expected[] = {
        {"FIXEDTEXT1", "&Nombre(s)", true, "CNOMBRES"},
        {"FIXEDTEXT2", "&Apellidos", true, "CAPELLIDOS"},
        {"FIXEDTEXT3", "&Fecha de Nacimiento", true, "DNACIMIENTO"},
        {"FIXEDTEXT4", "&Sexo", true, "CSEXO"},
        {"FIXEDTEXT5", "&Ocupación", false, "COCUPACION"},
        {"FTTELEFONOS", "&Teléfonos", false, "CTELEFONOS"},
        {"FTEMAIL", "&Email", false, "CEMAIL"},
        {"FTEDAD", "Edad", false, "EDAD"},
        {"FTCLASIFICACION", "Clasificación", false, "CCLASIFICACION"},
    };
    for (const auto& c : expected) {
        const QLabel* label = control<QLabel>(c.name);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(label->font().bold(), c.bold) << c.name;
        // Bold captions are fixed at 9 points, while the others follow the page's font size.
        EXPECT_EQ(label->font().pointSize(), c.bold ? 9 : page.font().pointSize()) << c.name;
        EXPECT_EQ(label->buddy(), control<QWidget>(c.buddy)) << c.name;
    }
}

TEST_F(PersonalesPage, AgeAndClassAreReadOnlyOnPaleYellowAndHiddenAtFirst) {
    for (const char* name : {"EDAD", "CCLASIFICACION"}) {
        EXPECT_TRUE(control(name)->isReadOnly()) << name;
        EXPECT_EQ(control(name)->palette().color(QPalette::Base), QColor(255, 255, 191)) << name;
    }
    for (const char* name : {"FTEDAD", "EDAD", "FTCLASIFICACION", "CCLASIFICACION"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_EQ(page.NANIOS(), 0u);
}

TEST_F(PersonalesPage, SexListOffersHombreAndMujerAndStartsWithNone) {
    ASSERT_EQ(sexList()->count(), 2);
    EXPECT_EQ(sexList()->itemText(0), QStringLiteral("Hombre"));
    EXPECT_EQ(sexList()->itemText(1), QStringLiteral("Mujer"));
    // An index of -1 means nothing is chosen, which is also how a blank stored sex shows.
    EXPECT_EQ(sexList()->currentIndex(), -1);
    EXPECT_FALSE(sexList()->isEditable());
}

TEST_F(PersonalesPage, CalendarButtonSitsInsideTheBirthDateRectangle) {
    ASSERT_NE(birthDate()->PB(), nullptr);
    EXPECT_TRUE(birthDate()->PB()->isVisible());
    // Only the top and left edges are compared: the button shares the field's top and starts to
    // the right of the field's left edge.
    EXPECT_EQ(birthDate()->PB()->geometry().top(), birthDate()->geometry().top());
    EXPECT_GT(birthDate()->PB()->geometry().left(), birthDate()->geometry().left());
}

struct SexCase {
    const char* name;
    const char* stored;
    const char* shown;
    const char* givenBack;
};

void PrintTo(const SexCase& c, std::ostream* os) {
    *os << c.name;
}

class SexRoundTrip : public PersonalesPage, public ::testing::WithParamInterface<SexCase> {};

TEST_P(SexRoundTrip, PatientRowComesBackAsItWasShown) {
    const SexCase& c = GetParam();
    const PatientRow row = someonesRow(c.stored);
    page.showRow(row);
    EXPECT_EQ(sexList()->currentText(), QString::fromLatin1(c.shown));
    EXPECT_EQ(control("CNOMBRES")->text(), row.CNOMBRES);
    EXPECT_EQ(birthDate()->date(), row.DNACIMIENTO);
    PatientRow expected = row;
    expected.CSEXO = QString::fromLatin1(c.givenBack);
    // Given the shown row, values returns it unchanged except for the sex, which comes back as the
    // case's givenBack code.
    EXPECT_EQ(page.values(row), expected);
    // Another row's members outside the page are kept as that row has them.
    PatientRow other;
    other.NUMERO = 7;
    // values starts from the row it is given, so NUMERO and LDIABETES2 come from other and not
    // from the row last shown.
    EXPECT_EQ(page.values(other).NUMERO, 7);
    EXPECT_FALSE(page.values(other).LDIABETES2);
}

// A blank or empty sex selects nothing and is given back exactly as stored. A longer text is
// matched by its first letter and given back as that letter, so Mujer becomes M.
INSTANTIATE_TEST_SUITE_P(
    Sexes, SexRoundTrip,
    ::testing::Values(SexCase{"Woman", "M", "Mujer", "M"}, SexCase{"Man", "H", "Hombre", "H"},
                      SexCase{"BlankShowsNone", " ", "", " "},
                      SexCase{"EmptyShowsNone", "", "", ""},
                      SexCase{"LongerTextByItsFirstLetter", "Mujer", "Mujer", "M"}),
    [](const ::testing::TestParamInfo<SexCase>& c) { return std::string(c.param.name); });

TEST_F(PersonalesPage, TrailingBlanksTypedAfterANameAreNotGivenBack) {
    page.showRow(someonesRow("H"));
    control("CNOMBRES")->setFocus();
    control("CNOMBRES")->setCursorPosition(0);
    control("CNOMBRES")->selectAll();
    QTest::keyClicks(control("CNOMBRES"), QStringLiteral("Luis  "));
    // Trailing blanks typed after the name are trimmed. An empty row is enough here because only
    // CNOMBRES is read.
    EXPECT_EQ(page.values({}).CNOMBRES, QStringLiteral("Luis"));
}

struct AgeCase {
    const char* name;
    const char* digits;  // the birth date as typed, ddmmyyyy
    const char* sex;     // as stored
    const char* age;
    quint32 years;
    const char* ageClass;  // UTF-8
    bool woman;
    bool gynaecology;
};

void PrintTo(const AgeCase& c, std::ostream* os) {
    *os << c.name;
}

class AgeOnLeaving : public PersonalesPage, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(AgeOnLeaving, LeavingTheBirthDateShowsAgeAndClassAndTellsTheRecord) {
    const AgeCase& c = GetParam();
    PatientRow row;
    row.CSEXO = QString::fromLatin1(c.sex);
    // The sex is loaded before the date is typed, so the class can be worked out as soon as the
    // date is left.
    page.showRow(row);
    typeBirthDate(c.digits);
    const xbase::Date birth = birthDate()->date();
    ASSERT_FALSE(birth.empty());

    EXPECT_TRUE(shown("FTEDAD"));
    EXPECT_TRUE(shown("EDAD"));
    EXPECT_EQ(control("EDAD")->text(), QString::fromLatin1(c.age));
    EXPECT_EQ(page.NANIOS(), c.years);
    ASSERT_FALSE(ages.empty());
    // The last ageComputed carries the same date the field holds and the whole years shown.
    EXPECT_EQ(ages.back(), std::make_pair(birth, c.years));

    EXPECT_TRUE(shown("FTCLASIFICACION"));
    EXPECT_TRUE(shown("CCLASIFICACION"));
    EXPECT_EQ(control("CCLASIFICACION")->text(), QString::fromUtf8(c.ageClass));
    ASSERT_FALSE(classes.empty());
    EXPECT_EQ(classes.back(), std::make_pair(c.woman, c.gynaecology));
    EXPECT_TRUE(messages.isEmpty());
}

// With today on the first of March, a birthday in April gives 33 a. 11 m., while a birthday in
// March already counts the new year. Only the month of birth decides, not its day. Whole years
// with no months show as the number, a. and a trailing space. A girl of ten is Niña Escolar
// without gynaecology; at eleven she is Mujer Adolescente with it.
INSTANTIATE_TEST_SUITE_P(
    Ages, AgeOnLeaving,
    ::testing::Values(AgeCase{"MonthsBeforeTheBirthdayMonth", "20041990", "M", "33 a. 11 m.", 33,
                              "Mujer Adulta", true, true},
                      AgeCase{"BirthdayMonthCountsFromItsFirstDay", "20031990", "H", "34 a. ", 34,
                              "Hombre Adulto", false, false},
                      AgeCase{"OneYearOldBoy", "10032023", "H", "1 a. ", 1, "Niño Preescolar",
                              false, false},
                      AgeCase{"GirlOfTenHasNoGynaecology", "15032014", "M", "10 a. ", 10,
                              "Niña Escolar", true, false},
                      AgeCase{"GirlOfElevenHasGynaecology", "15032013", "M", "11 a. ", 11,
                              "Mujer Adolescente", true, true},
                      AgeCase{"WomanOfSixtyOne", "01011962", "M", "62 a. 2 m.", 62,
                              "Mujer 3a. Edad", true, true}),
    [](const ::testing::TestParamInfo<AgeCase>& c) { return std::string(c.param.name); });

// showRow alone fills the fields but computes nothing. The first focus change afterwards is what
// shows the age and the class.
TEST_F(PersonalesPage, LoadingARowWaitsForTheNextFocusChangeToShowTheAge) {
    page.showRow(someonesRow("M"));
    EXPECT_FALSE(shown("EDAD"));
    EXPECT_TRUE(ages.empty());
    control("CAPELLIDOS")->setFocus();
    EXPECT_EQ(control("EDAD")->text(), QStringLiteral("33 a. 11 m."));
    EXPECT_EQ(control("CCLASIFICACION")->text(), QStringLiteral("Mujer Adulta"));
    EXPECT_TRUE(shown("CCLASIFICACION"));
}

// A woman's values on the other pages (basal energy, ideal fat, activity
// level) follow the class, so a sex chosen and left for another tab at once
// must already count.
TEST_F(PersonalesPage, ASexChosenInTheListCountsAtOnce) {
    // A blank sex leaves the class hidden even after the focus moves.
    page.showRow(someonesRow(" "));
    control("CAPELLIDOS")->setFocus();
    ASSERT_FALSE(shown("CCLASIFICACION"));
    sexList()->setFocus();
    QTest::keyClick(sexList(), Qt::Key_Down);
    // Pressing Down twice from no choice goes to index 0 and then to index 1, Mujer.
    QTest::keyClick(sexList(), Qt::Key_Down);
    ASSERT_EQ(sexList()->currentText(), QStringLiteral("Mujer"));
    // No focus change comes in between: choosing the sex alone shows the class and raises
    // classShown.
    EXPECT_EQ(control("CCLASIFICACION")->text(), QStringLiteral("Mujer Adulta"));
    EXPECT_TRUE(shown("CCLASIFICACION"));
    ASSERT_FALSE(classes.empty());
    EXPECT_EQ(classes.back(), std::make_pair(true, true));
    EXPECT_EQ(page.values({}).CSEXO, QStringLiteral("M"));
}

TEST_F(PersonalesPage, NoSexHidesTheClassAndTellsTheRecordNothing) {
    PatientRow row = someonesRow(" ");
    page.showRow(row);
    control("CAPELLIDOS")->setFocus();
    EXPECT_TRUE(shown("EDAD"));
    EXPECT_FALSE(shown("FTCLASIFICACION"));
    EXPECT_FALSE(shown("CCLASIFICACION"));
    // The age still shows, but with no sex the class stays hidden and classShown is never raised.
    EXPECT_TRUE(classes.empty());
}

TEST_F(PersonalesPage, ABirthDateAfterTodayIsReportedOnceAndShowsNoAge) {
    page.showRow(someonesRow("M"));
    control("CAPELLIDOS")->setFocus();
    ASSERT_TRUE(shown("EDAD"));
    birthDate()->setFocus();
    birthDate()->setCursorPosition(0);
    QTest::keyClicks(birthDate(), QStringLiteral("02032024"));
    ASSERT_EQ(birthDate()->date(), ymd(2024, 3, 2));
    const size_t agesBefore = ages.size();

    control("CAPELLIDOS")->setFocus();
    // Two focus changes after one wrong date still give a single message, because the same date is
    // only reported once.
    control("COCUPACION")->setFocus();
    EXPECT_EQ(
        messages,
        QStringList{QStringLiteral("La fecha de nacimiento es posterior a la fecha de hoy.")});
    EXPECT_FALSE(shown("EDAD"));
    EXPECT_FALSE(shown("FTEDAD"));
    EXPECT_FALSE(shown("CCLASIFICACION"));
    EXPECT_EQ(page.NANIOS(), 0u);
    // No ageComputed is raised for a date after today.
    EXPECT_EQ(ages.size(), agesBefore);

    // Another date after today is another mistake to report.
    typeBirthDate("01012030");
    ASSERT_EQ(birthDate()->date(), ymd(2030, 1, 1));
    // A different date after today counts as a new mistake, so typing it brings the messages to
    // two.
    EXPECT_EQ(messages.size(), 2);
}

struct EditCase {
    const char* name;
    std::function<void(PersonalesPage&)> edit;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_F(PersonalesPage, APatientShownBringsItsOwnTelephonesAndEmailNeverTheLastOnes) {
    PatientRow first = someonesRow("H");
    first.CTELEFONOS = QStringLiteral("55 1234 5678");
    first.CEMAIL = QStringLiteral("ana@example.org");
    page.showRow(first);
    EXPECT_EQ(control("CTELEFONOS")->text(), first.CTELEFONOS);
    EXPECT_EQ(control("CEMAIL")->text(), first.CEMAIL);
    EXPECT_EQ(page.values(PatientRow{}).CTELEFONOS, first.CTELEFONOS);
    EXPECT_EQ(page.values(PatientRow{}).CEMAIL, first.CEMAIL);

    // This row has no telephones or email, so the fields must be cleared rather than keep the
    // first patient's values.
    page.showRow(someonesRow("M"));
    EXPECT_TRUE(control("CTELEFONOS")->text().isEmpty());
    EXPECT_TRUE(control("CEMAIL")->text().isEmpty());
}

TEST_F(PersonalesPage, TelephonesAndEmailTakeNoMoreThanTheirFieldsKeep) {
    control("CTELEFONOS")->setFocus();
    QTest::keyClicks(control("CTELEFONOS"), QString(50, u'5'));
    control("CEMAIL")->setFocus();
    QTest::keyClicks(control("CEMAIL"), QString(70, u'a'));
    // Typing stops at 40 characters for telephones and 60 for email, however much more is typed.
    EXPECT_EQ(control("CTELEFONOS")->text().size(), 40);
    EXPECT_EQ(control("CEMAIL")->text().size(), 60);
}

class UserEdit : public PersonalesPage, public ::testing::WithParamInterface<EditCase> {};

TEST_P(UserEdit, MarksThePageModifiedWhereLoadingAndFocusDoNot) {
    page.showRow(someonesRow("H"));
    EXPECT_FALSE(page.LMODIFICADO());
    // Walking through the fields changes nothing.
    birthDate()->setFocus();
    control("CNOMBRES")->setFocus();
    sexList()->setFocus();
    control("CTELEFONOS")->setFocus();
    EXPECT_FALSE(page.LMODIFICADO());

    GetParam().edit(*this);
    EXPECT_TRUE(page.LMODIFICADO());
    // Showing another row clears the modified mark.
    page.showRow(someonesRow("M"));
    EXPECT_FALSE(page.LMODIFICADO());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, UserEdit,
    ::testing::Values(EditCase{"GivenNames",
                               [](PersonalesPage& p) {
                                   p.control("CNOMBRES")->setFocus();
                                   QTest::keyClicks(p.control("CNOMBRES"), QStringLiteral("x"));
                               }},
                      EditCase{"Telephones",
                               [](PersonalesPage& p) {
                                   p.control("CTELEFONOS")->setFocus();
                                   QTest::keyClicks(p.control("CTELEFONOS"), QStringLiteral("555"));
                               }},
                      EditCase{"BirthDate", [](PersonalesPage& p) { p.typeBirthDate("01011980"); }},
                      EditCase{"Sex",
                               [](PersonalesPage& p) {
                                   p.sexList()->setFocus();
                                   // The loaded row shows Hombre, so one Down changes the choice
                                   // and counts as an edit.
                                   QTest::keyClick(p.sexList(), Qt::Key_Down);
                               }}),
    [](const ::testing::TestParamInfo<EditCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace vitaplena
