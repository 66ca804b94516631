#include <gtest/gtest.h>

#include "controls/fieldformats.h"
#include "controls/popupcalclogic.h"
#include "support/editdriver.h"

namespace vitaplena {
namespace {

using testing::deliver;
using testing::RecordingHost;

xbase::Date ymd(int y, int m, int d) {
    return *xbase::Date::fromYmd(y, m, d);
}

class DateEditLogic : public ::testing::Test {
  protected:
    void SetUp() override { edit.setFieldSpec(std::make_unique<DATEFS>()); }
    NumberSettings settings;
    RecordingHost host;
    RightSleLogic edit{settings, host};
};

TEST_F(DateEditLogic, StartsEmptyInTheDateFormat) {
    EXPECT_EQ(edit.text(), QStringLiteral("  /  /    "));
    EXPECT_TRUE(edit.date().empty());
}

TEST_F(DateEditLogic, KeypadPlusAndMinusMoveByOneDayAcrossTheYearEnd) {
    edit.setDate(ymd(2012, 12, 31));
    deliver(edit, host, EditEvent::keyDown(vk::Add));
    EXPECT_EQ(edit.text(), QStringLiteral("01/01/2013"));
    deliver(edit, host, EditEvent::keyDown(vk::Subtract));
    deliver(edit, host, EditEvent::keyDown(vk::Subtract));
    EXPECT_EQ(edit.date(), ymd(2012, 12, 30));
}

TEST_F(DateEditLogic, KeypadPlusOnAnEmptyDateDoesNothing) {
    deliver(edit, host, EditEvent::keyDown(vk::Add));
    EXPECT_TRUE(edit.date().empty());
}

TEST_F(DateEditLogic, TypedPlusOrMinusNeverEntersAndBeepsOnAnInvalidDate) {
    EXPECT_TRUE(edit.DISPATCH(EditEvent::character(u'+')));
    EXPECT_EQ(host.beeps, 1);
    edit.setDate(ymd(2013, 5, 1));
    EXPECT_TRUE(edit.DISPATCH(EditEvent::character(u'-')));
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("01/05/2013"));
}

TEST_F(DateEditLogic, HoyWritesToday) {
    deliver(edit, host, EditEvent::command(kCmdHoy));
    EXPECT_EQ(edit.date(), xbase::Date::today());
    EXPECT_TRUE(edit.VALUECHANGED);
}

TEST_F(DateEditLogic, CalendarOpensOnTheEditsDateAndTakesTheChoice) {
    edit.setDate(ymd(2012, 2, 29));
    host.dateToPick = ymd(2012, 3, 15);
    deliver(edit, host, EditEvent::command(kCmdCalendario));
    EXPECT_EQ(host.calendarStart, ymd(2012, 2, 29));
    EXPECT_EQ(host.calendarFirstDay, 2);
    EXPECT_EQ(edit.text(), QStringLiteral("15/03/2012"));
    EXPECT_EQ(host.focusTaken, 1);
}

TEST_F(DateEditLogic, CalendarClosedWithoutADateLeavesTheEditAlone) {
    edit.setDate(ymd(2012, 2, 29));
    deliver(edit, host, EditEvent::doubleClick());
    EXPECT_EQ(host.calendarsOpened, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("29/02/2012"));
    EXPECT_EQ(host.handBacks, 0);
}

TEST_F(DateEditLogic, ADatePickedIsToldAsHandedBackOnce) {
    edit.setDate(ymd(2012, 2, 29));
    host.dateToPick = ymd(2012, 3, 15);
    deliver(edit, host, EditEvent::doubleClick());
    EXPECT_EQ(host.handBacks, 1);
    EXPECT_EQ(edit.date(), ymd(2012, 3, 15));
}

TEST_F(DateEditLogic, EmptyEditOpensTheCalendarOnToday) {
    deliver(edit, host, EditEvent::doubleClick());
    EXPECT_EQ(host.calendarStart, xbase::Date::today());
}

TEST_F(DateEditLogic, DoubleAsTodayWritesTodayUnlessTheButtonAsked) {
    edit.hasButton = true;
    edit.LDOUBLEASTODAY = true;
    deliver(edit, host, EditEvent::doubleClick());
    EXPECT_EQ(host.calendarsOpened, 0);
    EXPECT_EQ(edit.date(), xbase::Date::today());
    edit.LSENDFROMBUTTON = true;
    deliver(edit, host, EditEvent::doubleClick());
    EXPECT_EQ(host.calendarsOpened, 1);
    EXPECT_FALSE(edit.LSENDFROMBUTTON);
}

TEST_F(DateEditLogic, CtrlEnterPostsTheDoubleClickThatOpensTheCalendar) {
    deliver(edit, host, EditEvent::keyUp(vk::Return, false, true));
    EXPECT_EQ(host.calendarsOpened, 1);
}

class NumericEditLogic : public ::testing::Test {
  protected:
    void SetUp() override { edit.setFieldSpec(std::make_unique<DOSDECIM>()); }
    NumberSettings settings;
    RecordingHost host;
    RightSleLogic edit{settings, host};
};

TEST_F(NumericEditLogic, EnterMovesTheFocusByDirection) {
    EXPECT_TRUE(edit.DISPATCH(EditEvent::keyUp(vk::Return)));
    edit.NDIRECTION = 2;
    EXPECT_TRUE(edit.DISPATCH(EditEvent::keyUp(vk::Return)));
    edit.NDIRECTION = 0;
    EXPECT_FALSE(edit.DISPATCH(EditEvent::keyUp(vk::Return)));
    EXPECT_EQ(host.focusMoves, (std::vector<int>{1, -1}));
}

TEST_F(NumericEditLogic, PasteOverASelectionRemovesItAndTypesTheCleanCharacters) {
    edit.setNumber(1234.5);
    edit.setSelection(0, -1);
    edit.LREPLACEALL = true;
    host.clipboard = QStringLiteral("$ 1,250.75");
    deliver(edit, host, EditEvent::keyDown(u'V', false, true));
    EXPECT_DOUBLE_EQ(edit.number(), 1250.75);
    EXPECT_EQ(edit.text(), QStringLiteral("1250.75"));
}

TEST_F(NumericEditLogic, PasteWithoutClipboardTextDoesNothing) {
    edit.setNumber(12);
    EXPECT_FALSE(edit.RSLEPASTE());
    EXPECT_TRUE(host.posted.empty());
}

TEST_F(NumericEditLogic, CutTakesTheSelectionAndLaysTheRestOutAgain) {
    edit.setNumber(1234.5);
    edit.setSelection(0, 2);  // "12" of "1234.50"
    deliver(edit, host, EditEvent::keyDown(u'X', false, true));
    EXPECT_EQ(host.clipboard, QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(edit.number(), 34.5);
    EXPECT_EQ(edit.text(), QStringLiteral("  34.50"));
    EXPECT_EQ(edit.selectionStart(), edit.selectionEnd());
}

TEST_F(NumericEditLogic, CtrlLettersTypedAsCharactersHaveNoEffect) {
    edit.setNumber(5);
    EXPECT_TRUE(edit.DISPATCH(EditEvent::character(QChar(22), true)));
    EXPECT_DOUBLE_EQ(edit.number(), 5);
}

TEST_F(NumericEditLogic, FocusOnZeroKeepsTheFrameworksPlacement) {
    edit.setSelection(3, 5);
    edit.FOCUSCHANGE(true);
    EXPECT_EQ(edit.selectionStart(), 3);
    edit.LOBEYFOCUS = true;
    edit.FOCUSCHANGE(true);
    EXPECT_EQ(edit.selectionStart(), 0);
    EXPECT_EQ(edit.selectionEnd(), 0);
}

TEST_F(NumericEditLogic, FocusModesPlaceTheCaret) {
    edit.setNumber(53.75);  // "  53.75"
    const struct {
        int mode;
        int start, end;
    } cases[] = {{0, 0, 7}, {1, 0, 7}, {2, 0, 0}, {3, 7, 7}, {4, 7, 7}, {5, 3, 3}};
    for (const auto& c : cases) {
        edit.FOCUSSELECT = c.mode;
        edit.setSelection(3, 3);
        edit.FOCUSCHANGE(true);
        EXPECT_EQ(edit.selectionStart(), c.start) << c.mode;
        EXPECT_EQ(edit.selectionEnd(), c.end) << c.mode;
    }
    EXPECT_TRUE(edit.LREPLACEALL);
}

TEST(FocusModes, PicturesPlaceTheCaretByTheirInputPositions) {
    const struct {
        const char* picture;
        const char* text;
        int mode;
        int caret;
    } cases[] = {
        // mode 2: the first input position; mode 3: after the last input
        // position before the end; mode 4: the end without blanks.
        {"99.99", "53.75", 2, 0},    {"99.99", "53.75", 3, 4}, {"99.99", "53.75", 4, 5},
        {"(999)", "(123)", 2, 1},    {"(999)", "(123)", 3, 4}, {"@R (999)", "(12 )", 3, 4},
        {"@R (999)", "(12 )", 4, 5}, {"", "abc  ", 3, 5},      {"", "abc  ", 4, 3},
        {"", "abc  ", 2, 0},
    };
    for (const auto& c : cases) {
        NumberSettings settings;
        RecordingHost host;
        RightSleLogic edit(settings, host);
        edit.setFieldSpec(std::make_unique<FIELDSPEC>(QStringLiteral("T"), u'C', 5, 0,
                                                      QString::fromLatin1(c.picture)));
        edit.setTextValue(QString::fromLatin1(c.text));
        edit.FOCUSSELECT = c.mode;
        edit.setSelection(2, 2);
        edit.FOCUSCHANGE(true);
        EXPECT_EQ(edit.selectionStart(), c.caret) << c.picture << " mode " << c.mode;
        EXPECT_EQ(edit.selectionEnd(), c.caret) << c.picture << " mode " << c.mode;
    }
}

TEST(TestFirstChar, AKeyAtTheStartOfAPictureFieldSkipsTheLeadingLiteral) {
    const struct {
        const char* picture;
        int start, end;
        EditEvent event;
        int newStart, newEnd;
    } cases[] = {
        {"@R (999)", 0, 0, EditEvent::character(u'5'), 1, 1},
        {"@R (999)", 0, 3, EditEvent::character(u'5'), 1, 3},
        {"@R (999)", 0, 0, EditEvent::keyUp(vk::Delete), 1, 1},
        {"@R (999)", 2, 2, EditEvent::character(u'5'), 2, 2},
        {"@R (999)", 0, 0, EditEvent::keyUp(vk::Back), 0, 0},
        {"XXX", 0, 0, EditEvent::character(u'5'), 0, 0},
        {"", 0, 0, EditEvent::character(u'5'), 0, 0},
    };
    for (const auto& c : cases) {
        NumberSettings settings;
        RecordingHost host;
        RightSleLogic edit(settings, host);
        edit.setFieldSpec(std::make_unique<FIELDSPEC>(QStringLiteral("T"), u'C', 5, 0,
                                                      QString::fromLatin1(c.picture)));
        edit.setTextValue(QStringLiteral("(   )"));
        edit.setSelection(c.start, c.end);
        // The character itself is the framework edit's to insert.
        EXPECT_FALSE(edit.DISPATCH(c.event)) << c.picture;
        EXPECT_EQ(edit.selectionStart(), c.newStart) << c.picture << " " << c.start;
        EXPECT_EQ(edit.selectionEnd(), c.newEnd) << c.picture << " " << c.start;
        EXPECT_EQ(edit.text(), QStringLiteral("(   )"));
    }
}

TEST(TestFirstChar, AReadOnlyEditKeepsItsCaret) {
    NumberSettings settings;
    RecordingHost host;
    RightSleLogic edit(settings, host);
    edit.setFieldSpec(
        std::make_unique<FIELDSPEC>(QStringLiteral("T"), u'C', 5, 0, QStringLiteral("(999)")));
    edit.readOnly = true;
    edit.DISPATCH(EditEvent::character(u'5'));
    EXPECT_EQ(edit.selectionStart(), 0);
}

TEST_F(NumericEditLogic, RememberedPositionComesBack) {
    edit.setNumber(53.75);
    edit.LREMEMBERPOSITION = true;
    edit.setSelection(5, 5);
    edit.FOCUSCHANGE(false);
    edit.setSelection(0, 0);
    edit.FOCUSCHANGE(true);
    EXPECT_EQ(edit.selectionStart(), 5);
}

TEST_F(NumericEditLogic, ReadOnlyEditPassesKeysOn) {
    edit.readOnly = true;
    EXPECT_FALSE(edit.DISPATCH(EditEvent::character(u'5')));
    EXPECT_DOUBLE_EQ(edit.number(), 0);
}

TEST_F(NumericEditLogic, CalculatorTakesTheEditsNumberAndItsResult) {
    edit.SYMMETHOD = SymMethod::ShowCalc;
    edit.setNumber(25.5);
    host.calculatorResult = QStringLiteral("29.5");
    edit.SHOWCALC();
    EXPECT_EQ(host.calculatorInitial, QStringLiteral("25.5"));
    EXPECT_DOUBLE_EQ(edit.number(), 29.5);
    EXPECT_EQ(edit.text(), QStringLiteral("  29.50"));
}

TEST_F(NumericEditLogic, CalculatorGetsNoDigitsPastWhatTheDoubleHolds) {
    edit.setNumber(8.8);
    settings.defaultDecimals = 16;  // as a calculator's one third leaves them
    edit.SHOWCALC();
    EXPECT_EQ(host.calculatorInitial, QStringLiteral("8.8"));
}

TEST_F(NumericEditLogic, CalculatorHandingBackNothingLeavesTheValue) {
    edit.setNumber(25.5);
    edit.SHOWCALC();
    EXPECT_DOUBLE_EQ(edit.number(), 25.5);
}

// The window hears of a result once, after the field has it and the focus;
// a result given up or refused is no value handed back.
TEST_F(NumericEditLogic, OnlyAResultTakenIsToldAsHandedBack) {
    const struct {
        const char* result;
        int handBacks;
    } cases[] = {{"74", 1}, {"", 0}, {"8125573.5", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        RecordingHost calculatorHost;
        RightSleLogic field(settings, calculatorHost);
        field.setFieldSpec(std::make_unique<FIELDSPEC>(QStringLiteral("PESO"), u'N', 6, 2));
        field.setNumber(81.25);
        calculatorHost.calculatorResult = QString::fromLatin1(c.result);
        field.SHOWCALC();
        EXPECT_EQ(calculatorHost.handBacks, c.handBacks);
        EXPECT_EQ(calculatorHost.focusTaken, 1);
    }
}

// A host whose pop-up calculator the user types into, key by key, and saves.
class TypingCalculatorHost : public RecordingHost {
  public:
    explicit TypingCalculatorHost(NumberSettings& settings) : settings_(settings) {}
    QString runCalculator(const QString& initial) override {
        RecordingHost::runCalculator(initial);
        PopupCalcLogic calc(settings_, initial);
        for (QChar key : keys)
            calc.typeKey(key);
        const bool saved = calc.SAVEEXITBUTTON();
        calc.close();
        return saved ? calc.SEXPORT : QString();
    }
    QString keys;

  private:
    NumberSettings& settings_;
};

// A calculation elsewhere that ends on a whole number leaves no default
// decimals, one on one decimal leaves one: the calculator still opens on
// every digit of the field, and calculates with them.
TEST(CalculatorOpening, TakesTheFieldsWholeValueWhateverTheLastResultLeft) {
    const struct {
        const char* earlier;
        int decimalsLeft;
    } cases[] = {{"72,5+1,5=", 0}, {"8125573+0,5=", 1}, {"1/3=", 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlier);
        NumberSettings settings;
        PopupCalcLogic earlier(settings, QStringLiteral("81.25"));
        earlier.select(0, 5);
        for (QChar key : QString::fromLatin1(c.earlier))
            earlier.typeKey(key);
        earlier.close();
        ASSERT_EQ(settings.defaultDecimals, c.decimalsLeft);
        TypingCalculatorHost host(settings);
        RightSleLogic edit(settings, host);
        edit.setFieldSpec(std::make_unique<FIELDSPEC>(QStringLiteral("PESO"), u'N', 6, 2));
        edit.setNumber(81.25);
        host.keys = QStringLiteral("+1,5=");
        edit.SHOWCALC();
        EXPECT_EQ(host.calculatorInitial, QStringLiteral("81.25"));
        EXPECT_DOUBLE_EQ(edit.number(), 82.75);
        EXPECT_EQ(edit.text(), QStringLiteral(" 82.75"));
    }
}

// A result the field cannot show would show as asterisks and be worth 0: it
// is refused in words, and the field keeps its value.
TEST(CalculatorResult, TooWideForTheFieldIsRefusedAndTheFieldKeepsItsValue) {
    const struct {
        const char* result;
        const char* warning;  // empty when the field takes the result
        double value;
    } cases[] = {
        {"8125573.5",
         "El resultado 8125573.5 no cabe en este campo: el mayor número que admite es 999.99. "
         "El campo conserva su valor.",
         81.25},
        {"1000.",
         "El resultado 1000 no cabe en este campo: el mayor número que admite es "
         "999.99. El campo conserva su valor.",
         81.25},
        {"999.996",
         "El resultado 999.996 no cabe en este campo: el mayor número que admite "
         "es 999.99. El campo conserva su valor.",
         81.25},
        {"-100.",
         "El resultado -100 no cabe en este campo: el menor número que admite es "
         "-99.99. El campo conserva su valor.",
         81.25},
        {"999.99", "", 999.99},
        {"-99.99", "", -99.99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        NumberSettings settings;
        RecordingHost host;
        RightSleLogic edit(settings, host);
        edit.setFieldSpec(std::make_unique<FIELDSPEC>(QStringLiteral("PESO"), u'N', 6, 2));
        edit.setNumber(81.25);
        host.calculatorResult = QString::fromLatin1(c.result);
        edit.SHOWCALC();
        const QString warning = QString::fromUtf8(c.warning);
        EXPECT_EQ(host.warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
        EXPECT_DOUBLE_EQ(edit.number(), c.value);
        EXPECT_EQ(edit.MODIFIED, warning.isEmpty());
        EXPECT_EQ(host.focusTaken, 1);
    }
}

// A field whose table column holds less than its format refuses what the
// column cannot hold, and names the largest number both take.
TEST(CalculatorResult, TooWideForTheTableColumnIsRefusedNamingWhatBothTake) {
    const struct {
        const char* format;
        const char* result;
        const char* largest;  // empty when the field takes the result
    } cases[] = {
        {"DOSDECIM", "99980001.", "999.99"}, {"DOSDECIM", "1000.", "999.99"},
        {"DOSDECIM", "999.996", "999.99"},   {"DOSDECIM", "999.99", ""},
        {"UNDECIMAL", "1000.", "999.9"},     {"UNDECIMAL", "999.96", "999.9"},
        {"UNDECIMAL", "999.9", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.result);
        NumberSettings settings;
        RecordingHost host;
        RightSleLogic edit(settings, host);
        edit.setFieldSpec(makeFieldSpec(QString::fromLatin1(c.format)));
        edit.setColumn(7, 3);
        edit.setNumber(50);
        host.calculatorResult = QString::fromLatin1(c.result);
        edit.SHOWCALC();
        const QString largest = QString::fromLatin1(c.largest);
        QString shown = QString::fromLatin1(c.result);
        if (shown.endsWith(u'.')) shown.chop(1);
        EXPECT_EQ(host.warnings,
                  largest.isEmpty()
                      ? QStringList()
                      : QStringList{QStringLiteral("El resultado %1 no cabe en este campo: el "
                                                   "mayor número que admite es %2. El campo "
                                                   "conserva su valor.")
                                        .arg(shown, largest)});
        EXPECT_DOUBLE_EQ(edit.number(), largest.isEmpty() ? shown.toDouble() : 50);
        EXPECT_EQ(edit.MODIFIED, largest.isEmpty());
    }
}

TEST(ZeroPad, PadsTheValueToTheEditLength) {
    NumberSettings settings;
    RecordingHost host;
    RightSleLogic edit(settings, host);
    edit.setFieldSpec(std::make_unique<ENTEROKCAL>());
    edit.setNumber(42);
    EXPECT_EQ(edit.ZEROPAD(), QStringLiteral("00042"));
}

}  // namespace
}  // namespace vitaplena
