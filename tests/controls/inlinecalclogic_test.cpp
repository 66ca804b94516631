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
    void SetUp() override { edit.setFieldSpec(std::make_unique<DOSDECIM>()); }
    // Types keys; "\r" releases Enter.
    void type(const QString& keys) {
        for (QChar c : keys) {
            if (c == u'\r')
                deliver(edit, host, EditEvent::keyUp(vk::Return));
            else
                deliver(edit, host, EditEvent::character(c));
        }
    }
    NumberSettings settings;
    RecordingHost host;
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

INSTANTIATE_TEST_SUITE_P(Table, InlineCalcSequences,
                         ::testing::Values(Sequence{"2+3*4=", 20}, Sequence{"7-10=", -3},
                                           Sequence{"5+3=", 8}, Sequence{"5+3==", 13},
                                           Sequence{"5+3===", 26}, Sequence{"8/0+5=", 5},
                                           Sequence{"2^3=", 8}, Sequence{"1.5*4=", 6},
                                           Sequence{"12c", 0}, Sequence{"9%=", 9},
                                           Sequence{"5+3\r", 8}),
                         [](const auto& p) { return vitaplena::testing::caseName(p.param.keys); });

TEST_F(InlineCalc, ResultShowsInTheFieldsFormatWithTheCaretBeforeThePoint) {
    type(QStringLiteral("5+3="));
    EXPECT_EQ(edit.text(), QStringLiteral("   8.00"));
    EXPECT_EQ(edit.selectionStart(), 4);
    EXPECT_TRUE(edit.VALUECHANGED);
}

TEST_F(InlineCalc, AnOperatorShowsTheRunningTotal) {
    type(QStringLiteral("5+3+"));
    EXPECT_EQ(edit.text(), QStringLiteral("8."));
    EXPECT_EQ(edit.calc().NSTATE, 2);
}

TEST_F(InlineCalc, FirstEnterComputesSecondEnterMovesOn) {
    type(QStringLiteral("5+3\r"));
    EXPECT_TRUE(host.focusMoves.empty());
    type(QStringLiteral("\r"));
    EXPECT_EQ(host.focusMoves, std::vector<int>{1});
}

TEST_F(InlineCalc, EnterWithoutTypingMovesOnAtOnce) {
    edit.FOCUSCHANGE(true);
    type(QStringLiteral("\r"));
    EXPECT_EQ(host.focusMoves, std::vector<int>{1});
}

TEST_F(InlineCalc, DeleteClearsTheFieldAndTheCalculation) {
    type(QStringLiteral("5+3"));
    deliver(edit, host, EditEvent::keyDown(vk::Delete));
    EXPECT_DOUBLE_EQ(edit.number(), 0);
    EXPECT_EQ(edit.calc().NSTATE, 1);
    type(QStringLiteral("4="));
    EXPECT_DOUBLE_EQ(edit.number(), 4);
}

TEST_F(InlineCalc, KeysWithoutMeaningLeaveTheFieldUnchanged) {
    type(QStringLiteral("12"));
    type(QStringLiteral("%SI,x"));
    EXPECT_DOUBLE_EQ(edit.number(), 12);
}

// A whole field that rounds what is entered takes the comma as the point;
// every other field still passes it over.
TEST(InlineCalcComma, IsThePointOnlyInAWholeFieldThatRounds) {
    const struct {
        const char* what;
        bool rounds;
        const char* text;
        double value;
    } cases[] = {
        {"rounding", true, " 17.5", 18},
        {"plain", false, "175", 175},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NumberSettings settings;
        RecordingHost host;
        InlineCalcLogic edit(settings, host);
        edit.roundsToFormat = c.rounds;
        edit.setFieldSpec(std::make_unique<ENTERO>());
        for (QChar key : QStringLiteral("17,5"))
            deliver(edit, host, EditEvent::character(key));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(edit.number(), c.value);
    }
}

TEST_F(InlineCalc, DirectOperationsReachPercentRootAndReciprocal) {
    type(QStringLiteral("200+10"));
    edit.DOOPERATION(u'%');
    EXPECT_EQ(edit.text(), QStringLiteral("220."));
    edit.BCLEAR();
    type(QStringLiteral("9"));
    edit.DOOPERATION(u'S');
    EXPECT_EQ(edit.text(), QStringLiteral("3."));
}

TEST_F(InlineCalc, ADivisionByZeroGivesBackTheValueFromBeforeTheCalculation) {
    type(QStringLiteral("8/0="));
    EXPECT_DOUBLE_EQ(edit.number(), 8);
    EXPECT_EQ(edit.text(), QStringLiteral("   8.00"));
    EXPECT_EQ(host.beeps, 1);
    type(QStringLiteral("+2="));
    EXPECT_DOUBLE_EQ(edit.number(), 10);
}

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
    edit.readOnly = true;
    type(QStringLiteral("+3="));
    EXPECT_DOUBLE_EQ(edit.number(), 5);
}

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
