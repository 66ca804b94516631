/*
 * Tests PopupCalcLogic without a widget: press maps a compact string onto its button methods, and
 * typeKey feeds keyboard characters as the display would. A parameterised table checks the display
 * after button sequences. Separate tests cover typing into a selection, the comma as point,
 * memory, saving through SAVEEXITBUTTON and SEXPORT, and how the settings' fixed and scientific
 * flags are switched off and restored.
 */
#include <gtest/gtest.h>

#include "controls/popupcalclogic.h"
#include "tests/support/case_names.h"

namespace vitaplena {
namespace {

// Presses the calculator's buttons: digits, ".", "+", "-", "x", "/", "^",
// "%", "q" (square root), "i" (1/x), "=", "C" (clear), "E" (clear entry),
// "n" (+/-), "M" (M+), "m" (M-), "R" (MR).
void press(PopupCalcLogic& calc, const char* buttons) {
    for (const char* b = buttons; *b; ++b) {
        switch (*b) {
            case '.':
                calc.BDOT();
                break;
            case '+':
                calc.DOOPERATION(u'+');
                break;
            case '-':
                calc.DOOPERATION(u'-');
                break;
            case 'x':
                calc.DOOPERATION(u'*');
                break;
            case '/':
                calc.DOOPERATION(u'/');
                break;
            case '^':
                calc.DOOPERATION(u'^');
                break;
            case '%':
                calc.DOOPERATION(u'%');
                break;
            case 'q':
                calc.DOOPERATION(u'S');
                break;
            case 'i':
                calc.DOOPERATION(u'I');
                break;
            case '=':
                calc.DOOPERATION(u'=');
                break;
            case 'C':
                calc.BCLEAR();
                break;
            case 'E':
                calc.BCLEARENTRY();
                break;
            case 'n':
                calc.BPLUSMINUS();
                break;
            case 'M':
                calc.BMEMPLUS();
                break;
            case 'm':
                calc.BMEMMINUS();
                break;
            case 'R':
                calc.BMEMRECALL();
                break;
            default:
                // Every other character is sent as a digit, its code minus '0', so the strings
                // hold only the listed symbols and the digits 0 to 9.
                calc.digit(*b - '0');
                break;
        }
    }
}

struct ButtonCase {
    const char* initial;
    const char* buttons;
    const char* display;
};

class PopupButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(PopupButtons, ShowTheExpectedDisplay) {
    const ButtonCase& c = GetParam();
    NumberSettings settings;
    PopupCalcLogic calc(settings, QString::fromLatin1(c.initial));
    press(calc, c.buttons);
    EXPECT_EQ(calc.display(), QString::fromLatin1(c.display)) << c.initial << " " << c.buttons;
}

// The rows show operators applied left to right, 2+3x4 giving 20; each extra = after 5+3 adding 5
// again, 8 then 13 then 18; 200+10% adding 10 percent of 200; 1/x on 0 showing Error until a digit
// starts over; E dropping only the entry, 5+3E4 giving 9; and an empty start showing 0.0.
INSTANTIATE_TEST_SUITE_P(
    Table, PopupButtons,
    ::testing::Values(ButtonCase{"25.50", "", "25.5"}, ButtonCase{"25.50", "+4=", "29.5"},
                      ButtonCase{"0.00", "", "0."}, ButtonCase{"0.00", "5", "0.5"},
                      ButtonCase{"0", "C2+3x4=", "20."}, ButtonCase{"0", "C5+3=", "8."},
                      ButtonCase{"0", "C5+3==", "13."}, ButtonCase{"0", "C5+3===", "18."},
                      ButtonCase{"0", "C200+10%", "220."}, ButtonCase{"0", "C9q", "3."},
                      ButtonCase{"0", "C10+9q=", "13."}, ButtonCase{"0", "Ci", "Error"},
                      ButtonCase{"0", "Ci7", "7"}, ButtonCase{"0", "C2^10=", "1024."},
                      ButtonCase{"0", "C12n", "-12"}, ButtonCase{"0", "C5+3E4=", "9."},
                      ButtonCase{"", "", "0.0"}),
    [](const auto& p) {
        // Names each instance after its start text and keys, so a failing row can be found from
        // its name.
        return vitaplena::testing::caseName(std::string("from ") + p.param.initial + " keys " +
                                            p.param.buttons);
    });

TEST(PopupCalc, KeyboardDigitsAndPointsKeepTheDisplayANumber) {
    NumberSettings settings;
    PopupCalcLogic calc(settings, QString());
    calc.BCLEAR();
    for (QChar c : QStringLiteral("1.5."))
        calc.typeKey(c);
    // A second point does not add another: 1.5 followed by a point shows 15. with the caret at 2,
    // just before the point.
    EXPECT_EQ(calc.display(), QStringLiteral("15."));
    EXPECT_EQ(calc.caret(), 2);
    calc.BCLEAR();
    calc.typeKey(u'.');
    // A point on a cleared display gets a leading zero, and repeated zeros before any point
    // collapse to one.
    EXPECT_EQ(calc.display(), QStringLiteral("0."));
    calc.BCLEAR();
    calc.typeKey(u'0');
    calc.typeKey(u'0');
    EXPECT_EQ(calc.display(), QStringLiteral("0"));
}

// A comma typed is the display's point, whatever the machine's separators:
// it gives what a point gives, and the operator keys keep their meaning.
TEST(PopupCalc, AKeyboardCommaIsThePoint) {
    const std::pair<const char*, const char*> cases[] = {
        {"72,5", "72.5"}, {",5", "0.5"}, {"1,5,", "15."}, {"1,5+2,25=", "3.75"}, {"8,5*2=", "17."},
    };
    // Every case runs twice, with default separators and with comma decimals and point thousands,
    // and must give the same display both times.
    for (const bool decimalComma : {false, true}) {
        for (const auto& [keys, shown] : cases) {
            SCOPED_TRACE(std::string(keys) + (decimalComma ? " comma" : ""));
            NumberSettings settings;
            if (decimalComma) {
                settings.decimalSep = u',';
                settings.thousandsSep = u'.';
            }
            PopupCalcLogic calc(settings, QString());
            calc.BCLEAR();
            for (QChar c : QString::fromLatin1(keys))
                calc.typeKey(c);
            EXPECT_EQ(calc.display(), QString::fromLatin1(shown));
        }
    }
}

// Keys typed into the display replace what it has selected, as in any edit;
// with nothing selected they go in at the caret. Operators keep their
// meaning, and the digit buttons append.
TEST(PopupCalc, TypedKeysReplaceTheDisplaysSelection) {
    // From 81.25, selecting 0 to 2 and typing a comma replaces 81 by the point, giving 0.25; 3 to
    // 3 with Backspace deletes the point itself, giving 8125; and the 5 button appends to 81.25
    // whatever is selected.
    const struct {
        int start, end;    // the selection of "81.25"
        const char* keys;  // "<" is Backspace, "5b" the "5" button
        const char* shown;
    } cases[] = {
        {0, 5, "72,5+1,5=", "74."}, {0, 5, "72.5", "72.5"}, {3, 5, "<", "81."},
        {0, 5, "<7", "7"},          {3, 5, "5", "81.5"},    {2, 5, ",5", "81.5"},
        {0, 2, ",", "0.25"},        {5, 5, "7", "81.257"},  {5, 5, "<", "81.2"},
        {3, 3, "<", "8125"},        {0, 5, "+1=", "82.25"}, {0, 5, "5b", "81.255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.end) + " " + c.keys);
        NumberSettings settings;
        PopupCalcLogic calc(settings, QStringLiteral("81.25"));
        calc.select(c.start, c.end);
        for (const char* k = c.keys; *k; ++k) {
            // A digit followed by b is a button press; the postfix increment moves onto the b,
            // which the loop's own increment then skips.
            if (k[1] == 'b')
                calc.digit(*k++ - '0');
            else
                calc.typeKey(*k == '<' ? QChar(8) : QChar(*k));
        }
        EXPECT_EQ(calc.display(), QString::fromLatin1(c.shown));
    }
}

TEST(PopupCalc, KeyboardEnterIsEqualsAndCaretIsIgnored) {
    NumberSettings settings;
    PopupCalcLogic calc(settings, QStringLiteral("6"));
    calc.typeKey(u'*');
    calc.typeKey(u'7');
    calc.typeKey(u'^');
    // Character 13 is Enter and acts as =, while the ^ typed before it has no effect, so 6 times 7
    // gives 42.
    calc.typeKey(QChar(13));
    EXPECT_EQ(calc.display(), QStringLiteral("42."));
}

TEST(PopupCalc, MemoryAddsRecallsAndClearsAtZero) {
    NumberSettings settings;
    PopupCalcLogic calc(settings, QStringLiteral("12.5"));
    // The memory line keeps its caption until something is stored; after M+ it shows M= and the
    // value with leading blanks, MR puts that padded text on the display, and M- bringing memory
    // back to 0 empties the line.
    EXPECT_EQ(calc.memoryLine(), QStringLiteral("Memory Contents"));
    press(calc, "7");
    EXPECT_EQ(calc.memoryLine(), QStringLiteral("Memory Contents"));
    press(calc, "C");
    press(calc, "12.5");
    press(calc, "M");
    EXPECT_EQ(calc.memoryLine(), QStringLiteral("M=          12.5"));
    press(calc, "C");
    press(calc, "R");
    EXPECT_EQ(calc.display(), QStringLiteral("          12.5"));
    press(calc, "m");
    EXPECT_EQ(calc.memoryLine(), QString());
    EXPECT_DOUBLE_EQ(calc.NMEMORY, 0);
}

TEST(PopupCalc, SaveCompletesAPendingOperation) {
    NumberSettings settings;
    PopupCalcLogic calc(settings, QStringLiteral("25.50"));
    press(calc, "+4");
    // SAVEEXITBUTTON completes the pending 25.5 + 4 and returns true with SEXPORT holding 29.5.
    EXPECT_TRUE(calc.SAVEEXITBUTTON());
    EXPECT_EQ(calc.SEXPORT, QStringLiteral("29.5"));
}

TEST(PopupCalc, SaveOnAnErrorHandsNothingBack) {
    NumberSettings settings;
    PopupCalcLogic calc(settings, QStringLiteral("8"));
    press(calc, "/0");
    // In error SAVEEXITBUTTON returns false, the display keeps Error and SEXPORT stays empty.
    EXPECT_FALSE(calc.SAVEEXITBUTTON());
    EXPECT_EQ(calc.display(), QStringLiteral("Error"));
    EXPECT_TRUE(calc.SEXPORT.isEmpty());
}

TEST(PopupCalc, FixedDecimalsAreOffWhileOpenAndRestoredOnClose) {
    NumberSettings settings;
    settings.fixed = true;
    settings.scientific = true;
    PopupCalcLogic calc(settings, QStringLiteral("1"));
    EXPECT_FALSE(settings.fixed);
    EXPECT_FALSE(settings.scientific);
    // Opening clears both flags; closing restores fixed but leaves scientific off.
    calc.close();
    EXPECT_TRUE(settings.fixed);
    EXPECT_FALSE(settings.scientific);
}

TEST(PopupCalc, ClearButtonWorksWhileInError) {
    NumberSettings settings;
    PopupCalcLogic calc(settings, QStringLiteral("0"));
    press(calc, "i");
    // In error a typed C is ignored; only the C button clears the display to 0.0 and resets
    // LERROR.
    calc.typeKey(u'C');
    EXPECT_EQ(calc.display(), QStringLiteral("Error"));
    press(calc, "C");
    EXPECT_EQ(calc.display(), QStringLiteral("0.0"));
    EXPECT_FALSE(calc.LERROR);
}

}  // namespace
}  // namespace vitaplena
