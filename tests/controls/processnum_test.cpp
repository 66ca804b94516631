/*
 * Exercises the RightSleLogic keystroke engine on numeric fields. Each test gives it a field spec
 * and NumberSettings, sets its text and caret, types a key script through typeScript, and checks
 * the resulting text, caret, value and the beeps RecordingHost counts. A | marks the caret in
 * texts set with setMarked and read back with marked. A parameterised table covers most
 * behaviours, and single tests cover overwrite mode, the value after each key, rounding whole
 * fields across a focus change and separators read while typing.
 */
#include <gtest/gtest.h>

#include "controls/fieldformats.h"
#include "support/editdriver.h"
#include "tests/support/case_names.h"

namespace vitaplena {
namespace {

using testing::RecordingHost;

// RoundedEntero: a whole field that rounds what is entered, so it takes
// typed decimals.
enum class Kind { Thousands, Entero, RoundedEntero, Kcal, Time };

// Builds a fresh spec for each kind; Thousands and Time are plain FIELDSPECs with the pictures
// 99,999.99 and 99:99, while Entero and RoundedEntero share one spec and differ only in the edit's
// roundsToFormat flag.
std::unique_ptr<FIELDSPEC> makeField(Kind kind) {
    switch (kind) {
        case Kind::Thousands:
            return std::make_unique<FIELDSPEC>(QStringLiteral("T"), u'N', 9, 2,
                                               QStringLiteral("99,999.99"));
        case Kind::Entero:
        case Kind::RoundedEntero:
            return std::make_unique<ENTERO>();
        case Kind::Kcal:
            return std::make_unique<ENTEROKCAL>();
        case Kind::Time:
            return std::make_unique<FIELDSPEC>(QStringLiteral("H"), u'C', 5, 0,
                                               QStringLiteral("99:99"));
    }
    // Reached only for a value outside the enum's five kinds.
    return nullptr;
}

struct KeyCase {
    const char* behaviour;
    Kind field;
    const char* before;  // display text with "|" for the caret
    const char* keys;    // see typeScript
    const char* after;   // display text with "|" for the caret
    // How many times the host must have beeped; in these rows each refused key gives one.
    int beeps;
};

class Keystrokes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keystrokes, GiveTheTextAndCaretExpected) {
    const KeyCase& c = GetParam();
    NumberSettings settings;
    RecordingHost host;
    RightSleLogic edit(settings, host);
    // Only RoundedEntero turns rounding on, which is what lets the same ENTERO spec take a typed
    // point and one decimal.
    edit.roundsToFormat = c.field == Kind::RoundedEntero;
    edit.setFieldSpec(makeField(c.field));
    testing::setMarked(edit, QString::fromUtf8(c.before));
    testing::typeScript(edit, host, QString::fromUtf8(c.keys));
    EXPECT_EQ(testing::marked(edit), QString::fromUtf8(c.after)) << c.behaviour;
    EXPECT_EQ(host.beeps, c.beeps) << c.behaviour;
}

// Backspace after the 5 of 12,534 regroups the rest to 1,234 with the caret still before the 3. A
// whole field swallows the point, so 17.5 becomes 175, while a rounding one keeps 17.5 and refuses
// a second decimal. A full three-digit field beeps once on a further digit or minus. On a zero
// value a minus waits, so the next digit 4 shows as -4.
const KeyCase kKeyCases[] = {
    {"a digit on zero becomes the value, caret before the point", Kind::Thousands, "  |   0.00",
     "5", "     5|.00", 0},
    {"digits push left and the caret stays before the point", Kind::Thousands, "  |   0.00", "53",
     "    53|.00", 0},
    {"the point jumps into the decimals", Kind::Thousands, "    53|.00", ".", "    53.|00", 0},
    {"the comma also jumps into the decimals", Kind::Thousands, "    53|.00", ",", "    53.|00", 0},
    {"decimals fill left to right", Kind::Thousands, "    53|.00", ".75", "    53.75|", 0},
    {"a digit after the last decimal changes nothing", Kind::Thousands, "    53.75|", "9",
     "    53.75|", 0},
    {"a decimal typed between decimals pushes the rest right", Kind::Thousands, "    53.7|5", "1",
     "    53.71|", 0},
    {"backspace in the integer part keeps the caret left of the same digit", Kind::Thousands,
     "12,5|34.00", "<BS>", " 1,2|34.00", 0},
    {"backspace after a thousands separator removes it and the digit before", Kind::Thousands,
     " 1,|234.00", "<BS>", "   |234.00", 0},
    {"delete before a thousands separator only moves past it", Kind::Thousands, " 1|,234.00",
     "<DEL>", " 1,|234.00", 0},
    {"backspace behind the last decimal zeroes it", Kind::Thousands, "    53.75|", "<BS>",
     "    53.7|0", 0},
    {"delete after the point removes the first decimal", Kind::Thousands, "    53.|75", "<DEL>",
     "    53.|50", 0},
    {"minus negates", Kind::Thousands, "    53.75|", "-", "   -53.75|", 0},
    {"a second minus does nothing", Kind::Thousands, "    53.75|", "--", "   -53.75|", 0},
    {"plus makes a negative value positive", Kind::Thousands, "    53.75|", "-+", "    53.75|", 0},
    {"minus on zero waits for the first digit", Kind::Thousands, "     0|.00", "-", "     0|.00",
     0},
    {"the digit after a waiting minus is negative", Kind::Thousands, "     0|.00", "-4",
     "    -4|.00", 0},
    {"double-click then a digit replaces the whole value", Kind::Thousands, " 1,234.5|6", "<DBL>8",
     "     8|.00", 0},
    {"double-click then the point gives zero with the caret in the decimals", Kind::Thousands,
     " 1,234.5|6", "<DBL>.", "     0.|00", 0},
    {"double-click then delete gives zero", Kind::Thousands, " 1,234.5|6", "<DBL><DEL>",
     "     0|.00", 0},
    {"a digit in the leading blanks goes in front of the first digit", Kind::Thousands,
     "|    53.00", "3", "   3|53.00", 0},
    {"a digit in a full field is refused", Kind::Entero, "123|", "4", "123|", 1},
    {"a minus in a full field is refused", Kind::Entero, "123|", "-", "123|", 1},
    {"asterisks refuse a caret move", Kind::Entero, "**|*", "<LEFT>", "**|*", 1},
    {"backspace on asterisks gives zero", Kind::Entero, "**|*", "<BS>", "  0|", 0},
    {"a whole field swallows the point and runs the digits on", Kind::Entero, "  0|", "17.5",
     "175|", 0},
    {"a rounding whole field takes the point and a decimal", Kind::RoundedEntero, "  0|", "17.5",
     " 17.5|", 0},
    {"a rounding whole field takes the comma as the point", Kind::RoundedEntero, "  0|", "17,5",
     " 17.5|", 0},
    {"the point alone shows a decimal of zero", Kind::RoundedEntero, " 17|", ".", " 17.|0", 0},
    {"a second decimal is not taken", Kind::RoundedEntero, "  0|", "17.45", " 17.4|", 0},
    {"three digits and a decimal fill the field", Kind::RoundedEntero, "  0|", "165.5", "165.5|",
     0},
    {"backspace takes the decimal back", Kind::RoundedEntero, " 17|", ".5<BS>", " 17.|0", 0},
    {"a whole number field takes digits at the end", Kind::Kcal, "    0|", "125", "  125|", 0},
    {"letters leave a number alone", Kind::Kcal, "  125|", "ab ", "  125|", 0},
    {"home moves the caret to the start", Kind::Kcal, "  125|", "<HOME>", "|  125", 0},
    {"left moves the caret one place", Kind::Thousands, "    53.7|5", "<LEFT>", "    53.|75", 0},
    {"a time field takes its digits through the picture", Kind::Time, "|  :  ", "1230", "12:30|",
     0},
    {"a full time field refuses a further digit", Kind::Time, "12:30|", "4", "12:30|", 1},
    {"a minus never makes a time negative", Kind::Time, "|  :45", "-", "|  :45", 0},
};

// Each instance is named after its behaviour sentence.
INSTANTIATE_TEST_SUITE_P(Table, Keystrokes, ::testing::ValuesIn(kKeyCases), [](const auto& p) {
    return vitaplena::testing::caseName(p.param.behaviour);
});

TEST(KeystrokeEngine, OverwriteReplacesTheDigitRightOfTheCaret) {
    NumberSettings settings;
    RecordingHost host;
    RightSleLogic edit(settings, host);
    edit.setFieldSpec(makeField(Kind::Thousands));
    // With overwrite on and insertion toggled off, the 7 replaces the 2 right of the caret, so
    // 1,234 becomes 1,734 and the value follows.
    edit.OVERWRITE = 1;
    edit.insertToggle = false;
    testing::setMarked(edit, QStringLiteral(" 1,|234.00"));
    testing::typeScript(edit, host, QStringLiteral("7"));
    EXPECT_EQ(testing::marked(edit), QStringLiteral(" 1,7|34.00"));
    EXPECT_DOUBLE_EQ(edit.number(), 1734);
}

TEST(KeystrokeEngine, OverwriteBeforeASeparatorReplacesItAndTheNextDigit) {
    NumberSettings settings;
    RecordingHost host;
    RightSleLogic edit(settings, host);
    edit.setFieldSpec(makeField(Kind::Thousands));
    edit.OVERWRITE = 2;
    edit.insertToggle = false;
    // Here the caret sits before the separator; the 7 steps past it to replace the 2, ending as in
    // the test above.
    testing::setMarked(edit, QStringLiteral(" 1|,234.00"));
    testing::typeScript(edit, host, QStringLiteral("7"));
    EXPECT_EQ(testing::marked(edit), QStringLiteral(" 1,7|34.00"));
}

TEST(KeystrokeEngine, ValueFollowsEveryKey) {
    NumberSettings settings;
    RecordingHost host;
    RightSleLogic edit(settings, host);
    edit.setFieldSpec(std::make_unique<UNDECIMAL>());
    // From a caret at the start, the five keys give 172.5 both as text and as value, and editing
    // sets MODIFIED.
    edit.setSelection(0, 0);
    testing::typeScript(edit, host, QStringLiteral("172.5"));
    EXPECT_EQ(edit.text(), QStringLiteral(" 172.5"));
    EXPECT_DOUBLE_EQ(edit.number(), 172.5);
    EXPECT_TRUE(edit.MODIFIED);
}

// The value of a whole field that takes typed decimals is the whole number
// they round to at every key; the focus lost shows that number.
TEST(KeystrokeEngine, DecimalsTypedIntoARoundingWholeFieldShowUntilTheFocusLeaves) {
    const struct {
        const char* keys;
        const char* typed;
        double value;
        const char* left;
    } cases[] = {
        {"17.5", " 17.5", 18, " 18"}, {"17,5", " 17.5", 18, " 18"},   {"17.4", " 17.4", 17, " 17"},
        {"17,4", " 17.4", 17, " 17"}, {"165.5", "165.5", 166, "166"}, {"80", " 80", 80, " 80"},
    };
    // 17.5 shows as typed yet is already worth 18, 17.4 gives 17, and 165.5 fills all three places
    // before leaving as 166; LENGTH reports 3 in every row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        NumberSettings settings;
        RecordingHost host;
        RightSleLogic edit(settings, host);
        edit.roundsToFormat = true;
        edit.setFieldSpec(std::make_unique<ENTERO>());
        edit.FOCUSCHANGE(true);
        testing::typeScript(edit, host, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(edit.number(), c.value);
        edit.FOCUSCHANGE(false);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.left));
        EXPECT_DOUBLE_EQ(edit.number(), c.value);
        EXPECT_EQ(edit.LENGTH(), 3);
    }
}

TEST(KeystrokeEngine, SeparatorsAreReadAtEveryKey) {
    NumberSettings settings;
    RecordingHost host;
    RightSleLogic edit(settings, host);
    edit.setFieldSpec(std::make_unique<DOSDECIM>());
    // The separators change after the spec is set, yet the typed comma still acts as the point and
    // the text shows 12,50, so the engine reads them at each key.
    settings.decimalSep = u',';
    settings.thousandsSep = u'.';
    edit.setNumber(0);
    testing::typeScript(edit, host, QStringLiteral("12,5"));
    EXPECT_EQ(edit.text(), QStringLiteral("  12,50"));
    EXPECT_DOUBLE_EQ(edit.number(), 12.5);
}

TEST(KeystrokeEngine, SelectionBeforeThePointIsReplacedByTheDigit) {
    NumberSettings settings;
    RecordingHost host;
    RightSleLogic edit(settings, host);
    edit.setFieldSpec(std::make_unique<DOSDECIM>());
    edit.setNumber(10);
    // The digit takes the selected digit's place rather than going in at the caret, so 10 becomes
    // 50.
    edit.setSelection(2, 3);  // the "1" of "  10.00"
    testing::typeScript(edit, host, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(edit.number(), 50);
}

}  // namespace
}  // namespace vitaplena
