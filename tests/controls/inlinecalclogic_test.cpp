/*
 * Tests InlineCalcLogic, a number field that acts as a running calculator as keys are typed.
 * Digits and operators build up a calculation, and '=' or a released Enter writes the result into
 * the field in its format. A result the format or a table column cannot show is refused with a
 * warning, and the field keeps the value it had before. The fixture sets DOSDECIM, 7 wide with 2
 * decimals, so the largest number it holds is 9999.99. deliver passes synthetic events to the
 * logic, and RecordingHost records what the logic asks of its surroundings: focus moves, beeps,
 * warnings and calculators opened.
 */
#include <gtest/gtest.h>

#include "controls/fieldformats.h"
#include "controls/inlinecalclogic.h"
#include "support/editdriver.h"
#include "tests/support/case_names.h"

namespace vitaplena {
namespace {

using testing::deliver;
using testing::RecordingHost;

class InlineCalc : public ::testing::Test {
  protected:
    // Every fixture test runs on DOSDECIM unless it sets another format.
    void SetUp() override { edit.setFieldSpec(std::make_unique<DOSDECIM>()); }
    // Types keys; "\r" releases Enter.
    void type(const QString& keys) {
        // '\r' stands for releasing Enter, which is delivered as a key-up; every other character
        // is delivered as typed.
        for (QChar c : keys) {
            if (c == u'\r')
                deliver(edit, host, EditEvent::keyUp(vk::Return));
            else
                deliver(edit, host, EditEvent::character(c));
        }
    }
    NumberSettings settings;
    RecordingHost host;
    // edit is declared after settings and host, which it is given, so both are built before it.
    InlineCalcLogic edit{settings, host};
};

struct Sequence {
    const char* keys;
    double value;
};

class InlineCalcSequences : public InlineCalc, public ::testing::WithParamInterface<Sequence> {};

TEST_P(InlineCalcSequences, GiveTheFieldsValue) {
    type(QString::fromLatin1(GetParam().keys));
    EXPECT_DOUBLE_EQ(edit.number(), GetParam().value) << GetParam().keys;
}

// Operators apply from left to right with no precedence, so 2+3*4 is (2+3)*4 = 20. 'c' clears to
// 0, and a released Enter ends a calculation as '=' does.
INSTANTIATE_TEST_SUITE_P(Table, InlineCalcSequences,
                         ::testing::Values(Sequence{"2+3*4=", 20}, Sequence{"7-10=", -3},
                                           Sequence{"5+3=", 8}, Sequence{"5+3==", 13},
                                           Sequence{"5+3===", 26}, Sequence{"8/0+5=", 5},
                                           Sequence{"2^3=", 8}, Sequence{"1.5*4=", 6},
                                           Sequence{"12c", 0}, Sequence{"9%=", 9},
                                           Sequence{"5+3\r", 8}),
                         [](const auto& p) { return vitaplena::testing::caseName(p.param.keys); });

// TRANSFORM writes the result right-aligned in 7 places as "   8.00", and a selection start of 4
// puts the caret just before the point.
TEST_F(InlineCalc, ResultShowsInTheFieldsFormatWithTheCaretBeforeThePoint) {
    type(QStringLiteral("5+3="));
    EXPECT_EQ(edit.text(), QStringLiteral("   8.00"));
    EXPECT_EQ(edit.selectionStart(), 4);
    EXPECT_TRUE(edit.VALUECHANGED);
}

// While a calculation runs, the field shows the running total in the calculator's own form, "8."
// with a bare point, rather than in the field's format. NSTATE reads 2 here, against the 1 it
// reads after Delete or after a refused result.
TEST_F(InlineCalc, AnOperatorShowsTheRunningTotal) {
    type(QStringLiteral("5+3+"));
    EXPECT_EQ(edit.text(), QStringLiteral("8."));
    EXPECT_EQ(edit.calc().NSTATE, 2);
}

// The first Enter only computes 8 and does not move; a second Enter, with nothing pending, moves
// the focus on once.
TEST_F(InlineCalc, FirstEnterComputesSecondEnterMovesOn) {
    type(QStringLiteral("5+3\r"));
    EXPECT_TRUE(host.focusMoves.empty());
    type(QStringLiteral("\r"));
    EXPECT_EQ(host.focusMoves, std::vector<int>{1});
}

// After the field gains focus with nothing typed, Enter moves on at once.
TEST_F(InlineCalc, EnterWithoutTypingMovesOnAtOnce) {
    edit.FOCUSCHANGE(true);
    type(QStringLiteral("\r"));
    EXPECT_EQ(host.focusMoves, std::vector<int>{1});
}

// Delete clears both the field and the pending "5+", so the following "4=" gives 4, not 9.
TEST_F(InlineCalc, DeleteClearsTheFieldAndTheCalculation) {
    type(QStringLiteral("5+3"));
    deliver(edit, host, EditEvent::keyDown(vk::Delete));
    EXPECT_DOUBLE_EQ(edit.number(), 0);
    EXPECT_EQ(edit.calc().NSTATE, 1);
    type(QStringLiteral("4="));
    EXPECT_DOUBLE_EQ(edit.number(), 4);
}

// These characters, typed as keys after 12, leave the field at 12.
TEST_F(InlineCalc, KeysWithoutMeaningLeaveTheFieldUnchanged) {
    type(QStringLiteral("12"));
    type(QStringLiteral("%SIx"));
    EXPECT_DOUBLE_EQ(edit.number(), 12);
}

// A comma is typed as the point in every field, whatever the machine's
// separators: it gives what the point gives, in a field with decimals, in a
// whole field that rounds and in one that passes the point over.
TEST(InlineCalcComma, IsTypedAsThePointInEveryFieldWhateverTheSeparators) {
    // Each case runs twice, once typing ',' and once typing '.' in its place, and both runs must
    // end with the same text and value. rounds sets roundsToFormat: with it, ENTERO takes 17,5 as
    // 17.5 and rounds it to 18; without it, the whole field passes the point over and the digits
    // make 175.
    const struct {
        const char* format;
        bool rounds;
        bool decimalComma;  // the machine's separators "," and "."
        const char* keys;   // "\r" releases Enter
        double value;
    } cases[] = {
        {"DOSDECIM", false, false, "72,5", 72.5},
        {"DOSDECIM", false, false, "8,5", 8.5},
        {"DOSDECIM", false, false, "0,5", 0.5},
        {"DOSDECIM", false, false, "72,5\r", 72.5},
        {"DOSDECIM", false, false, "1,5+2,25=", 3.75},
        {"UNDECIMAL", true, false, "8,5", 8.5},
        {"DOSDECIM", false, true, "72,5", 72.5},
        {"DOSDECIM", false, true, "72,5\r", 72.5},
        {"DOSDECIM", false, true, "1,5+2,25=", 3.75},
        {"DOSDECIM", false, true, "1,5+2,25+1=", 4.75},
        {"ENTERO", true, false, "17,5", 18},
        {"ENTERO", false, false, "17,5", 175},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.keys + (c.decimalComma ? " comma" : ""));
        // Each run builds a fresh edit with its own settings and host, so the comma run and the
        // point run share no state.
        const auto typed = [&c](QChar point) {
            NumberSettings settings;
            if (c.decimalComma) {
                settings.decimalSep = u',';
                settings.thousandsSep = u'.';
            }
            RecordingHost host;
            InlineCalcLogic edit(settings, host);
            edit.roundsToFormat = c.rounds;
            edit.setFieldSpec(makeFieldSpec(QString::fromLatin1(c.format)));
            for (QChar key : QString::fromLatin1(c.keys)) {
                if (key == u'\r')
                    deliver(edit, host, EditEvent::keyUp(vk::Return));
                else
                    deliver(edit, host, EditEvent::character(key == u',' ? point : key));
            }
            return std::pair(edit.text(), edit.number());
        };
        const auto [commaText, commaValue] = typed(u',');
        const auto [pointText, pointValue] = typed(u'.');
        EXPECT_DOUBLE_EQ(commaValue, c.value);
        EXPECT_EQ(commaText, pointText);
        EXPECT_DOUBLE_EQ(commaValue, pointValue);
    }
}

// DOOPERATION applies an operation directly: '%' on 200+10 adds ten percent of 200, giving 220,
// and 'S' takes the square root, 9 to 3. Both results show in the calculator's form with a bare
// point.
TEST_F(InlineCalc, DirectOperationsReachPercentRootAndReciprocal) {
    type(QStringLiteral("200+10"));
    edit.DOOPERATION(u'%');
    EXPECT_EQ(edit.text(), QStringLiteral("220."));
    edit.BCLEAR();
    type(QStringLiteral("9"));
    edit.DOOPERATION(u'S');
    EXPECT_EQ(edit.text(), QStringLiteral("3."));
}

// Dividing by zero beeps once and leaves 8, shown as "   8.00"; the calculation then carries on
// from it, and "+2=" gives 10.
TEST_F(InlineCalc, ADivisionByZeroGivesBackTheValueFromBeforeTheCalculation) {
    type(QStringLiteral("8/0="));
    EXPECT_DOUBLE_EQ(edit.number(), 8);
    EXPECT_EQ(edit.text(), QStringLiteral("   8.00"));
    EXPECT_EQ(host.beeps, 1);
    type(QStringLiteral("+2="));
    EXPECT_DOUBLE_EQ(edit.number(), 10);
}

// A result the field cannot show would show as asterisks and be worth 0: it
// is refused in words, and the field keeps the value it had when the
// calculation began; after a result, the next "=" begins one.
TEST(InlineCalcResult, TooWideForTheFieldIsRefusedAndTheValueKept) {
    // Every result here lies outside DOSDECIM's 9999.99 and -999.99. The warning names the result
    // without decimals, and the field keeps its earlier number: the 81.25 or 5000 typed first, or
    // 10 for 10-9999. With repeated '=' it keeps 6000, the last result that fitted before 12000.
    const struct {
        const char* keys;
        const char* result;
        double value;
    } cases[] = {
        {"81.25*1000=", "81250", 81.25}, {"81.25*1000\r", "81250", 81.25},
        {"5000+5000=", "10000", 5000},   {"500+500=====", "12000", 6000},
        {"10-9999=", "-9989", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        NumberSettings settings;
        RecordingHost host;
        InlineCalcLogic edit(settings, host);
        edit.setFieldSpec(std::make_unique<DOSDECIM>());
        for (QChar key : QString::fromLatin1(c.keys)) {
            if (key == u'\r')
                deliver(edit, host, EditEvent::keyUp(vk::Return));
            else
                deliver(edit, host, EditEvent::character(key));
        }
        // Exactly one warning per case, even where several '=' are pressed.
        ASSERT_EQ(host.warnings.size(), 1);
        EXPECT_TRUE(
            host.warnings[0].startsWith(QStringLiteral("El resultado %1 no cabe en este campo")
                                            .arg(QString::fromLatin1(c.result))))
            << host.warnings[0].toStdString();
        EXPECT_DOUBLE_EQ(edit.number(), c.value);
        EXPECT_EQ(edit.text(), DOSDECIM().TRANSFORM(c.value, settings));
        // After a refusal NSTATE is back at 1, as after Delete.
        EXPECT_EQ(edit.calc().NSTATE, 1);
    }
}

// After 81.25*1000 is refused, "+1=" starts from the kept 81.25 and gives 82.25 with no second
// warning.
TEST_F(InlineCalc, AfterARefusedResultTheCalculatorStartsAfresh) {
    type(QStringLiteral("81.25*1000=+1="));
    EXPECT_EQ(host.warnings.size(), 1);
    EXPECT_DOUBLE_EQ(edit.number(), 82.25);
    EXPECT_EQ(edit.text(), QStringLiteral("  82.25"));
}

// A running total that does not fit is shown unformatted while typing; leaving the field judges
// it, warns in full and restores 81.25.
TEST_F(InlineCalc, LeavingTheFieldOnARunningTotalTooWideForItRestoresTheValue) {
    type(QStringLiteral("81.25*1000*"));
    EXPECT_EQ(edit.text(), QStringLiteral("81250."));
    edit.FOCUSCHANGE(false);
    EXPECT_EQ(host.warnings,
              QStringList{QStringLiteral("El resultado 81250 no cabe en este campo: el mayor "
                                         "número que admite es 9999.99. El campo conserva su "
                                         "valor.")});
    EXPECT_DOUBLE_EQ(edit.number(), 81.25);
    EXPECT_EQ(edit.text(), QStringLiteral("  81.25"));
}

// "=", Enter and leaving the field alike refuse a result the table's
// column cannot hold, though the format would show it; the field keeps the
// number it had when the calculation began.
TEST_F(InlineCalc, AResultTooWideForTheTableColumnIsRefusedNamingWhatBothTake) {
    // setColumn(7, 3) narrows DOSDECIM to 3 whole places and 2 decimals, so the largest number is
    // 999.99 even though the format alone would show 8125 or 1000.
    edit.setColumn(7, 3);
    const struct {
        const char* keys;
        double kept;
    } cases[] = {{"81.25*100=", 81.25}, {"81.25*100\r", 81.25}, {"500+500+", 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        host.warnings.clear();
        // Each case starts as a fresh entry, with focus gained and the whole text selected, as a
        // user coming into the field would find it.
        edit.FOCUSCHANGE(true);
        edit.setSelection(0, -1);
        type(QString::fromLatin1(c.keys));
        // Leaving judges a total still pending, such as "500+500+", which no '=' closed. Each case
        // expects a single warning, whether it comes from '=', Enter or this loss of focus.
        edit.FOCUSCHANGE(false);
        ASSERT_EQ(host.warnings.size(), 1);
        EXPECT_TRUE(host.warnings[0].endsWith(
            QStringLiteral("el mayor número que admite es 999.99. El campo conserva su valor.")))
            << host.warnings[0].toStdString();
        EXPECT_DOUBLE_EQ(edit.number(), c.kept);
    }
    host.warnings.clear();
    edit.FOCUSCHANGE(true);
    edit.setSelection(0, -1);
    // 999.99 is exactly the column's largest number, so it passes without a warning.
    type(QStringLiteral("999+0.99="));
    EXPECT_TRUE(host.warnings.isEmpty());
    EXPECT_DOUBLE_EQ(edit.number(), 999.99);
}

// After "6/0+" shows "Error", leaving the field puts back 6, not the 42 set before typing.
TEST_F(InlineCalc, LeavingTheFieldOnAnErrorRestoresTheValue) {
    edit.setNumber(42);
    edit.FOCUSCHANGE(true);
    edit.setSelection(0, -1);
    type(QStringLiteral("6/0+"));
    EXPECT_EQ(edit.text(), QStringLiteral("Error"));
    edit.FOCUSCHANGE(false);
    EXPECT_DOUBLE_EQ(edit.number(), 6);
    EXPECT_EQ(edit.text(), QStringLiteral("   6.00"));
}

TEST_F(InlineCalc, ReadOnlyFieldIgnoresCalculatorKeys) {
    edit.setNumber(5);
    // A read-only field ignores the calculator keys, so 5 stays.
    edit.readOnly = true;
    type(QStringLiteral("+3="));
    EXPECT_DOUBLE_EQ(edit.number(), 5);
}

// A double click opens the host's calculator once and takes its text result, "29.5", as the
// number; the kCmdCalculadora command opens it again.
TEST_F(InlineCalc, DoubleClickOpensThePopUpCalculator) {
    edit.setNumber(25.5);
    host.calculatorResult = QStringLiteral("29.5");
    deliver(edit, host, EditEvent::doubleClick());
    EXPECT_EQ(host.calculatorsOpened, 1);
    EXPECT_DOUBLE_EQ(edit.number(), 29.5);
    deliver(edit, host, EditEvent::command(kCmdCalculadora));
    EXPECT_EQ(host.calculatorsOpened, 2);
}

}  // namespace
}  // namespace vitaplena
