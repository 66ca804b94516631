/*
 * Tests the GINECOLOGICOS dated page on a fixture that gives it a folder model, settings and a
 * today clock the tests may move. Consultations go into Consulta5.DBF through storeStates.
 * openPatient then selects the patient, shows her values on the page and passes through the table
 * view back to the form. Tests cover the layout, edit kinds and limits, a round trip of values,
 * and the weeks of pregnancy in CSEMANAS and the menopause year that depend on the boxes. They
 * also cover the record facts LEMBARAZO and LLACTANCIA that the page updates, the changes that set
 * LMODIFICADO, and the FUM checks with their message boxes.
 */
#include "record/windows/ginecologicos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controls/browsers.h"
#include "controls/calcsle.h"
#include "controls/datesle.h"
#include "controls/dlgqdcalendar.h"
#include "controls/qdcalendar.h"
#include "platform/ui/date_text.h"
#include "platform/ui/dialog_units.h"
#include "record/consultation_sections.h"
#include "record/last_period.h"
#include "tests/record_windows/dated_page_folder.h"
#include "tests/record_windows/laid_out_controls.h"
#include "tests/record_windows/marking_steps.h"
#include "tests/record_windows/section_fields.h"

// The gynaecology page offscreen over the section GINECOLOGICOS of a data
// folder made by the program: its layout, its values through it and back,
// the weeks of pregnancy and the fields that depend on the boxes, the
// record's pregnancy and lactation, and what marks it modified.
namespace vitaplena {
namespace {

using testing::MessageCloser;
using testing::ymd;

// The table the consultations are stored in; expectLaidOut also expects the page to name it.
const std::string kTable = "Consulta5.DBF";

// What a stored consultation says about the states the page depends on.
struct States {
    bool pregnant = false;
    std::optional<int> fumDaysAgo;  // nullopt: no FUM
    bool menopause = false;
    bool lactation = false;
};

class GinecologicosPage : public testing::DatedPageOnFolder<GINECOLOGICOS> {
  public:
    GinecologicosPage()
        : DatedPageOnFolder(makeGINECOLOGICOS, [](DatedPageOnFolder& f) {
              // The clock lambda captures the fixture by reference, so moving today later is seen
              // by the page at its next working out.
              return std::make_unique<GINECOLOGICOS>(nullptr, *f.model, f.settings,
                                                     [&f] { return f.today; });
          }) {}

    QCheckBox* box(const char* name) const { return control<QCheckBox>(name); }
    DATESLE1* fum() const { return control<DATESLE1>("DFUM"); }
    bool shown(const char* name) const { return control(name)->isVisibleTo(page.get()); }
    bool weeksShown() const { return shown("CSEMANAS"); }
    // The year counts as shown only when both its label and its field are.
    bool yearShown() const { return shown("FIXEDTEXT8") && shown("NANOMENO"); }
    // A reference to the model's stored values for the section: takeValues writes there and tests
    // read from there.
    DatedPageValues& values() const { return model->section("GINECOLOGICOS")->page(); }
    void click(const char* name) { QTest::mouseClick(box(name), Qt::LeftButton); }

    void storeStates(xbase::Date date, const States& states) {
        // Menarche, cycle and menopause year are fixed in every stored consultation; only the four
        // States vary. The FUM is stored only when one is given, counted back from today.
        storeConsultation(kTable, date, [&](xbase::Table& t) {
            t.putString("MENARQUIA", "12 años");
            if (states.fumDaysAgo) t.putDate("FUM", today.addDays(-*states.fumDaysAgo));
            t.putNumber("CICLO", 28);
            t.putLogical("EMBARAZOAC", states.pregnant);
            t.putLogical("LACTANCIA", states.lactation);
            t.putLogical("MENOPAUSIA", states.menopause);
            t.putString("ANOMENO", "2019");
        });
    }
    // The patient opened on her newest consultation, shown in the form view.
    void openPatient() {
        ASSERT_TRUE(model->selectPatient(patient));
        page->showValues(values());
        // Passing through TABLA to FORMA leaves the page in its form view with the loaded
        // consultation.
        page->TABLA();
        page->FORMA();
    }
    void openWith(const States& states) {
        storeStates(ymd(2024, 6, 1), states);
        openPatient();
    }
    // Types digits over the FUM from its first place.
    void typeFum(const char* digits) {
        fum()->setFocus();
        fum()->setCursorPosition(0);
        QTest::keyClicks(fum(), QString::fromLatin1(digits));
    }
    void leaveFum() {
        // The FocusOut is sent straight to the field instead of moving the focus. The loops then
        // let any work queued by the leave run before the test checks.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(fum(), &out);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(GinecologicosPage, IsBuiltFromItsLayoutWithEveryControlInIdOrder) {
    const testing::LaidOutControl expected[] = {
        {100, "FIXEDTEXT5", "", "&Menarquia", false, QRect(12, 16, 86, 10)},
        {101, "CMENARQUIA", "MENARQUIA", nullptr, false, QRect(100, 14, 96, 14)},
        {102, "FIXEDTEXT7", "", "&FUM", true, QRect(12, 52, 86, 10)},
        {103, "DFUM", "FUM", nullptr, false, QRect(100, 50, 66, 16)},
        {104, "FIXEDTEXT2", "", "D&uración del Ciclo", false, QRect(12, 88, 86, 10)},
        {105, "NCICLO", "CICLO", nullptr, false, QRect(100, 86, 30, 14)},
        {106, "FIXEDTEXT6", "", "Días de &Sangrado", false, QRect(12, 124, 86, 10)},
        {107, "NSANGRADO", "SANGRADO", nullptr, false, QRect(100, 122, 30, 14)},
        {108, "FIXEDTEXT4", "", "&Número de Embarazos", false, QRect(12, 160, 86, 10)},
        {109, "NEMBARAZOS", "EMBARAZOS", nullptr, false, QRect(100, 158, 30, 14)},
        {110, "LEMBARAZO", "EMBARAZOAC", "Embarazo Actual", true, QRect(214, 14, 90, 14)},
        {111, "CSEMANAS", "", nullptr, false, QRect(310, 14, 66, 14)},
        {112, "FIXEDTEXT3", "", "Método &Anticonceptivo", false, QRect(214, 52, 90, 10)},
        {113, "CANTICONCEPTIVO", "ANTICONCEP", nullptr, false, QRect(310, 50, 96, 14)},
        {114, "LLACTANCIA", "LACTANCIA", "Lactancia Actual", true, QRect(214, 86, 90, 14)},
        {115, "LMENOPAUSIA", "MENOPAUSIA", "Menopausia", false, QRect(214, 122, 90, 14)},
        {116, "FIXEDTEXT8", "", "Año que se presentó", false, QRect(214, 160, 90, 10)},
        {117, "NANOMENO", "ANOMENO", nullptr, false, QRect(310, 158, 30, 14)},
        {118, "DFECHA", "FECHA", nullptr, false, QRect(456, 44, 66, 16)},
        {119, "FTXTFECHA", "", "Fecha", false, QRect(416, 44, 34, 10)},
        {120, "NUEVO", "", "&Nuevo", false, QRect(462, 136, 66, 22)},
        {121, "SELECCIONA", "", "S&elecciona", false, QRect(462, 57, 66, 22)},
        {122, "BRTABLA", "", nullptr, false, QRect(4, 7, 450, 227)},
    };
    // The list runs from id 100 to 122, the browser BRTABLA being the last id expected.
    testing::expectLaidOut(*page, {"Datos Ginecológicos", "GINECOLOGICOS", kTable, {539, 242}},
                           expected, 122);
}

TEST_F(GinecologicosPage, ItsEditsAreOfTheirKindsWithTheirFormatsAndLimits) {
    for (const char* name : {"DFUM", "DFECHA"}) {
        // Both date fields are DATESLE1 edits with the DATEFS format.
        EXPECT_NE(qobject_cast<DATESLE1*>(control(name)), nullptr) << name;
        EXPECT_EQ(control(name)->property(ui::kFormatProperty).toString(),
                  QStringLiteral("DATEFS"));
    }
    for (const char* name : {"NCICLO", "NSANGRADO", "NEMBARAZOS"}) {
        SCOPED_TRACE(name);
        auto* count = qobject_cast<INLINECALCSLE*>(control(name));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->property(ui::kFormatProperty).toString(), QStringLiteral("ENTERO"));
        EXPECT_EQ(count->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    // NUEVO starts a blank consultation, so the digits land in an empty cycle field.
    page->NUEVO();
    QTest::keyClicks(control("NCICLO"), QStringLiteral("123"));
    // Three digits are typed, yet the value read back must stay at most 99.
    EXPECT_LE(control<INLINECALCSLE>("NCICLO")->number(), 99) << "CICLO holds two digits";
    EXPECT_EQ(control<QLineEdit>("NANOMENO")->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(control<QLineEdit>("CMENARQUIA")->maxLength(), 16);
    EXPECT_EQ(control<QLineEdit>("CANTICONCEPTIVO")->maxLength(), 20);
    EXPECT_EQ(control<QLineEdit>("NANOMENO")->maxLength(), 4);
    EXPECT_NE(qobject_cast<BBROWSER*>(control("BRTABLA")), nullptr);
    const struct {
        const char* label;
        const char* field;
    } mnemonics[] = {
        {"FIXEDTEXT5", "CMENARQUIA"}, {"FIXEDTEXT7", "DFUM"},
        {"FIXEDTEXT2", "NCICLO"},     {"FIXEDTEXT6", "NSANGRADO"},
        {"FIXEDTEXT4", "NEMBARAZOS"}, {"FIXEDTEXT3", "CANTICONCEPTIVO"},
    };
    // Each label's buddy is its field, so the label's & mnemonic moves the focus there.
    for (const auto& m : mnemonics)
        EXPECT_EQ(control<QLabel>(m.label)->buddy(), control(m.field)) << m.label;
}

TEST_F(GinecologicosPage, TheWeeksAreReadOnlyOnWhiteAndHiddenWithTheYearAtFirst) {
    auto* weeks = control<QLineEdit>("CSEMANAS");
    EXPECT_TRUE(weeks->isReadOnly());
    EXPECT_EQ(weeks->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_FALSE(weeksShown());
    EXPECT_FALSE(shown("FIXEDTEXT8"));
    EXPECT_FALSE(shown("NANOMENO"));
    // A fresh page starts with LENPROCESO set.
    EXPECT_TRUE(page->LENPROCESO());
}

TEST_F(GinecologicosPage, EveryValueShownComesBackAsItWas) {
    DatedPageValues shown{ymd(2023, 2, 1), ymd(2023, 2, 1), false, {}};
    const struct {
        const char* property;
        QVariant value;
    } properties[] = {
        {"CMENARQUIA", QStringLiteral("13 años")},
        {"DFUM", QDate(2023, 1, 12)},
        {"NCICLO", 28.0},
        {"NSANGRADO", 5.0},
        {"NEMBARAZOS", 2.0},
        {"LEMBARAZO", true},
        {"CANTICONCEPTIVO", QStringLiteral("Ninguno")},
        {"LLACTANCIA", true},
        {"LMENOPAUSIA", true},
        {"NANOMENO", QStringLiteral("2020")},
    };
    for (const auto& p : properties)
        shown.set(QString::fromLatin1(p.property), p.value);

    page->showValues(shown);
    // Emptying the model's values makes every value checked below come from the controls through
    // takeValues.
    values() = {};
    page->takeValues();

    EXPECT_EQ(values().DFECHA, ymd(2023, 2, 1));
    for (const auto& p : properties) {
        SCOPED_TRACE(p.property);
        EXPECT_EQ(values().value(QString::fromLatin1(p.property)), p.value);
    }
    // Nothing beyond the ten properties shown is written back.
    EXPECT_EQ(values().values.size(), std::size(properties));
    // Taking back values nobody edited leaves the section unmodified.
    EXPECT_FALSE(values().LMODIFICADO);
}

struct DependentCase {
    const char* name;
    States states;
    bool weeksShown;
    const char* weeks;  // what CSEMANAS reads when shown
    bool yearShown;
};

void PrintTo(const DependentCase& c, std::ostream* out) {
    *out << c.name;
}

class GinecologicosLoaded : public GinecologicosPage,
                            public ::testing::WithParamInterface<DependentCase> {};

// Loading works out the dependent fields, and that must neither mark the page nor leave LENPROCESO
// set.
TEST_P(GinecologicosLoaded, ShowsTheDependentFieldsOfTheConsultationLoaded) {
    const DependentCase& c = GetParam();
    openWith(c.states);

    EXPECT_EQ(weeksShown(), c.weeksShown);
    if (c.weeksShown) {
        EXPECT_EQ(page->CSEMANAS(), QString::fromLatin1(c.weeks));
    }
    EXPECT_EQ(yearShown(), c.yearShown);
    EXPECT_FALSE(page->LMODIFICADO());
    EXPECT_FALSE(page->LENPROCESO());
}

// The cases fit the days since the FUM over seven, rounded to the nearest, less two. 70/7 = 10
// gives 8, 73/7 ≈ 10.43 gives 8, 74/7 ≈ 10.57 gives 9, 0 gives -2, and 800/7 ≈ 114.3 gives 112.
// One-digit counts carry a leading space.
const DependentCase kDependentCases[] = {
    {"Pregnant70DaysAfterTheFum", {true, 70}, true, " 8 Semanas", false},
    {"Pregnant73DaysRoundsDown", {true, 73}, true, " 8 Semanas", false},
    {"Pregnant74DaysRoundsUp", {true, 74}, true, " 9 Semanas", false},
    {"PregnantWithTheFumToday", {true, 0}, true, "-2 Semanas", false},
    {"PregnantALongTimeAgo", {true, 800}, true, "112 Semanas", false},
    {"PregnantWithoutAFum", {true, std::nullopt}, false, "", false},
    {"AFumWithoutPregnancy", {false, 70}, false, "", false},
    {"InMenopause", {false, 70, true}, false, "", true},
    {"LactationShowsNothing", {false, std::nullopt, false, true}, false, "", false},
};

INSTANTIATE_TEST_SUITE_P(States, GinecologicosLoaded, ::testing::ValuesIn(kDependentCases),
                         [](const ::testing::TestParamInfo<DependentCase>& states) {
                             return std::string(states.param.name);
                         });

TEST_F(GinecologicosPage, LoadingSetsTheRecordsPregnancyAndLactation) {
    // A pregnant consultation with lactation, its FUM 70 days back and no menopause.
    openWith({true, 70, false, true});
    EXPECT_TRUE(model->facts().LEMBARAZO);
    EXPECT_TRUE(model->facts().LLACTANCIA);
    EXPECT_TRUE(box("LEMBARAZO")->isChecked());
    EXPECT_TRUE(box("LLACTANCIA")->isChecked());
}

TEST_F(GinecologicosPage, ANewConsultationLeavesTheRecordsStatesAsTheyWere) {
    openWith({true, 70, false, true});
    // NUEVO is pressed while the page is in its table view.
    page->TABLA();

    control<QPushButton>("NUEVO")->click();

    EXPECT_FALSE(box("LEMBARAZO")->isChecked());
    EXPECT_TRUE(fum()->date().empty());
    // The new consultation is dated today.
    EXPECT_EQ(control<DATESLE1>("DFECHA")->date(), kToday);
    // A blank consultation does not take back the pregnancy and lactation the record already
    // holds.
    EXPECT_TRUE(model->facts().LEMBARAZO);
    EXPECT_TRUE(model->facts().LLACTANCIA);
    EXPECT_FALSE(weeksShown());
    EXPECT_FALSE(yearShown());
    EXPECT_FALSE(page->LMODIFICADO());
}

TEST_F(GinecologicosPage, UntickingPregnancyHidesTheWeeksAndTellsTheRecord) {
    openWith({true, 70});
    ASSERT_TRUE(weeksShown());

    click("LEMBARAZO");

    EXPECT_FALSE(weeksShown());
    EXPECT_FALSE(model->facts().LEMBARAZO);
    // A click is a user edit, so it marks the page as well as telling the record.
    EXPECT_TRUE(page->LMODIFICADO());
}

TEST_F(GinecologicosPage, TickingPregnancyWithAFumShowsTheWeeksAndTellsTheRecord) {
    openWith({false, 70});

    click("LEMBARAZO");

    EXPECT_TRUE(weeksShown());
    EXPECT_EQ(page->CSEMANAS(), QStringLiteral(" 8 Semanas"));
    EXPECT_TRUE(model->facts().LEMBARAZO);
    // The tick finds a FUM and counts the weeks, which ends the working out.
    EXPECT_FALSE(page->LENPROCESO());
}

TEST_F(GinecologicosPage, LactationTellsTheRecordAndShowsOrHidesNothing) {
    openWith({false, 70});

    click("LLACTANCIA");
    EXPECT_TRUE(model->facts().LLACTANCIA);
    EXPECT_FALSE(weeksShown());
    EXPECT_FALSE(yearShown());

    click("LLACTANCIA");
    EXPECT_FALSE(model->facts().LLACTANCIA);
}

TEST_F(GinecologicosPage, MenopauseShowsItsYearAndTheYearTypedStays) {
    page->NUEVO();
    click("LMENOPAUSIA");
    ASSERT_TRUE(yearShown());
    QTest::keyClicks(control("NANOMENO"), QStringLiteral("2018"));

    click("LMENOPAUSIA");

    EXPECT_FALSE(yearShown());
    EXPECT_EQ(control<QLineEdit>("NANOMENO")->text(), QStringLiteral("2018"));
    page->takeValues();
    EXPECT_EQ(values().value(QStringLiteral("NANOMENO")).toString(), QStringLiteral("2018"));
    EXPECT_FALSE(values().value(QStringLiteral("LMENOPAUSIA")).toBool());
}

TEST_F(GinecologicosPage, TypingAnywhereWithPregnancyAndAFumCountsTheWeeksAgain) {
    openWith({true, 70});
    // A week later the FUM lies 77 days back: 77/7 = 11, less two, gives 9 weeks.
    today = today.addDays(7);

    // Any typing on the page counts the weeks again while pregnancy and a FUM are present.
    QTest::keyClicks(control("CANTICONCEPTIVO"), QStringLiteral("D"));

    EXPECT_TRUE(page->LMODIFICADO());
    EXPECT_EQ(page->CSEMANAS(), QStringLiteral(" 9 Semanas"));
    EXPECT_FALSE(page->LENPROCESO());
}

TEST_F(GinecologicosPage, TheWeeksStayAsTheyAreWithoutPregnancy) {
    openWith({false, 70});
    today = today.addDays(7);
    QTest::keyClicks(control("CANTICONCEPTIVO"), QStringLiteral("D"));
    EXPECT_FALSE(weeksShown());
    // Without pregnancy the weeks are not just hidden but left empty.
    EXPECT_TRUE(page->CSEMANAS().isEmpty());
}

// A click that finds no FUM leaves LENPROCESO set, so the change that
// brings the FUM (here one change, as a paste makes it) only clears it; the
// next change counts the weeks.
TEST_F(GinecologicosPage, TheChangeAfterAWorkingOutWithoutWeeksOnlyEndsIt) {
    page->NUEVO();
    click("LEMBARAZO");
    ASSERT_TRUE(page->LENPROCESO());

    fum()->setTextValue(QStringLiteral("06/04/2024"));
    ASSERT_EQ(fum()->date(), ymd(2024, 4, 6));
    EXPECT_FALSE(page->LENPROCESO());
    EXPECT_FALSE(weeksShown());

    // This change is the next one after the FUM arrived, so it counts the weeks.
    QTest::keyClicks(control("CANTICONCEPTIVO"), QStringLiteral("D"));
    EXPECT_TRUE(weeksShown());
    EXPECT_EQ(page->CSEMANAS(), QStringLiteral(" 8 Semanas"));
}

TEST_F(GinecologicosPage, WhatTheUserChangesMarksThePageButNothingTheProgramWrites) {
    // Each step has its name, its action and whether it must mark the page. The lambda given to
    // expectMarking is the NUEVO that resets the page.
    const testing::MarkingStep<GinecologicosPage> cases[] = {
        {"typing the menarche",
         [](GinecologicosPage& t) {
             QTest::keyClicks(t.control("CMENARQUIA"), QStringLiteral("12"));
         },
         true},
        {"typing the FUM", [](GinecologicosPage& t) { t.typeFum("01"); }, true},
        {"typing the cycle",
         [](GinecologicosPage& t) { QTest::keyClicks(t.control("NCICLO"), QStringLiteral("28")); },
         true},
        {"typing the bleeding days",
         [](GinecologicosPage& t) {
             QTest::keyClicks(t.control("NSANGRADO"), QStringLiteral("4"));
         },
         true},
        {"typing the pregnancies",
         [](GinecologicosPage& t) {
             QTest::keyClicks(t.control("NEMBARAZOS"), QStringLiteral("1"));
         },
         true},
        {"typing the method",
         [](GinecologicosPage& t) {
             QTest::keyClicks(t.control("CANTICONCEPTIVO"), QStringLiteral("DIU"));
         },
         true},
        {"a click on pregnancy", [](GinecologicosPage& t) { t.click("LEMBARAZO"); }, true},
        {"a click on lactation", [](GinecologicosPage& t) { t.click("LLACTANCIA"); }, true},
        {"a click on menopause", [](GinecologicosPage& t) { t.click("LMENOPAUSIA"); }, true},
        {"a pregnant consultation shown by the program",
         [](GinecologicosPage& t) {
             // Values shown by the program, even a pregnant consultation with a FUM, must not mark
             // the page.
             DatedPageValues shown{ymd(2024, 6, 1), ymd(2024, 6, 1), false, {}};
             shown.set(QStringLiteral("LEMBARAZO"), true);
             shown.set(QStringLiteral("DFUM"), QDate(2024, 4, 6));
             shown.set(QStringLiteral("CMENARQUIA"), QStringLiteral("11"));
             t.page->showValues(shown);
         },
         false},
        {"the weeks worked out by the program",
         [](GinecologicosPage& t) {
             DatedPageValues shown{kToday, {}, false, {}};
             shown.set(QStringLiteral("LEMBARAZO"), true);
             shown.set(QStringLiteral("DFUM"), QDate(2024, 4, 6));
             t.page->showValues(shown);
             // DISPOCULTOS works out the dependent fields without counting as an edit.
             t.page->DISPOCULTOS();
         },
         false},
        {"a pregnant consultation loaded",
         [](GinecologicosPage& t) {
             // Pregnant, FUM 70 days back, in menopause and lactating: every dependent field at
             // work while loading.
             t.storeStates(ymd(2024, 6, 1), {true, 70, true, true});
             t.openPatient();
         },
         false},
        {"the history view and back",
         [](GinecologicosPage& t) {
             t.page->TABLA();
             t.page->FORMA();
         },
         false},
    };
    testing::expectMarking(
        *this, *page, [this] { page->NUEVO(); }, cases);
}

TEST_F(GinecologicosPage, AFumLeftWrongIsSaidOnceInSpanish) {
    const struct {
        const char* digits;
        bool said;
    } cases[] = {
        {"31022024", true},   // no such day
        {"0104", true},       // cut short
        {"01072024", true},   // after today
        {"06042024", false},  // a date up to today
    };
    // Each case starts from a blank consultation and collects its own messages.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        page->NUEVO();
        MessageCloser closer;
        typeFum(c.digits);
        leaveFum();
        // A wrong FUM is said exactly once on leaving the field, and a good one not at all.
        ASSERT_EQ(closer.texts.size(), c.said ? 1 : 0);
        if (c.said) {
            // The message must match lastPeriodMessage for the text in the field and today.
            EXPECT_EQ(closer.texts.front(), *lastPeriodMessage(fum()->text(), today));
        }
        // Leaving a second time must not repeat the message.
        leaveFum();
        EXPECT_EQ(closer.texts.size(), c.said ? 1 : 0) << "said twice";
    }
}

// A FUM after today is told and kept: once the box is answered, what is
// typed goes where Tab took the focus, not into the date.
TEST_F(GinecologicosPage, AfterTheBoxOfAFumAfterTodayTheKeysGoWhereTabWent) {
    page->NUEVO();
    // closer.texts collects the text of each message box shown while it exists.
    MessageCloser closer;
    typeFum("01072024");
    const QString kept = fum()->text();
    QTest::keyClick(fum(), Qt::Key_Tab);
    // Tab leaves the field and the message for a date after today follows. QTRY waits, since the
    // box may come only after events run.
    QTRY_COMPARE(closer.texts.size(), 1);
    // Waits until the message is gone and some widget holds the focus again.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr && QApplication::focusWidget());
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, fum());
    QTest::keyClicks(next, QStringLiteral("28"));
    // The FUM keeps what was typed; the next keys went to the next field.
    EXPECT_EQ(fum()->text(), kept);
}

// The weeks follow the FUM as it stands after each key, typed over a blank
// field or over a date.
TEST_F(GinecologicosPage, TheWeeksFollowTheFumAfterEveryKey) {
    const auto weeksOfFumShown = [this] {
        // The weeks expected for the FUM as the field reads at that moment.
        return weeksText(pregnancyWeeks(ui::readDate(fum()->text()).date, today));
    };
    page->NUEVO();
    click("LEMBARAZO");
    typeFum("01032024");
    // Typed over a blank field, the weeks match the full date typed.
    EXPECT_EQ(page->CSEMANAS(), weeksText(pregnancyWeeks(ymd(2024, 3, 1), today)));

    openWith({true, 70});
    fum()->setFocus();
    fum()->setCursorPosition(0);
    // Each key replaces one place of a full date, so the text reads as a date after every key, and
    // the weeks must follow it.
    for (const QChar key : QStringLiteral("01022024")) {
        QTest::keyClicks(fum(), QString(key));
        ASSERT_FALSE(ui::readDate(fum()->text()).date.empty());
        EXPECT_EQ(page->CSEMANAS(), weeksOfFumShown()) << fum()->text().toStdString();
    }
    leaveFum();
    // After leaving, the weeks and the stored FUM are those of the final date, 1 February 2024.
    EXPECT_EQ(page->CSEMANAS(), weeksText(pregnancyWeeks(ymd(2024, 2, 1), today)));
    page->takeValues();
    EXPECT_EQ(values().value(QStringLiteral("DFUM")).toDate(), QDate(2024, 2, 1));
}

// The calendar taking the focus is no leave of the FUM: what it held then
// is not said; the date picked is, when it lies after today, and gives the
// weeks.
TEST_F(GinecologicosPage, TheFumCheckAndTheWeeksFollowTheDatePicked) {
    const auto pick = [this](xbase::Date date) {
        // Queued to run from the event loop, by which time the double click has opened the modal
        // calendar if it does.
        QTimer::singleShot(0, [this, date] {
            // The field loses the focus to the calendar, as the desktop
            // tells it when the calendar's window becomes the active one,
            // and what that sets off runs before the day is chosen.
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(fum(), &out);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            auto* calendar = qobject_cast<DLGQDCALENDAR*>(QApplication::activeModalWidget());
            // Without a calendar nothing is picked, and the checks after the pick then fail.
            if (calendar == nullptr) return;
            calendar->calendar()->setCurrentDate(date);
            // Return accepts the date made current in the calendar.
            QTest::keyClick(calendar->calendar(), Qt::Key_Return);
        });
        QTest::mouseDClick(fum(), Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    page->NUEVO();
    click("LEMBARAZO");
    typeFum("01072024");  // after today: said were the field left
    MessageCloser closer;
    pick(ymd(2024, 3, 1));
    // The after-today value the field held when the calendar took the focus must not be said; the
    // join makes a failure readable.
    EXPECT_TRUE(closer.texts.isEmpty()) << closer.texts.join(u' ').toStdString();
    EXPECT_EQ(fum()->date(), ymd(2024, 3, 1));
    EXPECT_EQ(page->CSEMANAS(), weeksText(pregnancyWeeks(ymd(2024, 3, 1), today)));

    pick(ymd(2024, 6, 20));
    // A picked date after today is said once, in the form the field shows, and it still gives the
    // weeks.
    EXPECT_EQ(closer.texts, QStringList{*lastPeriodMessage(QStringLiteral("20/06/2024"), today)});
    EXPECT_EQ(page->CSEMANAS(), weeksText(pregnancyWeeks(ymd(2024, 6, 20), today)));
}

}  // namespace
}  // namespace vitaplena
