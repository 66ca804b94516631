/*
 * Checks the built-in expression functions by evaluating texts against a sample record and
 * comparing each shown result, a type letter and the value, with expectShown. The cases cover Str
 * and StrZero widths and rounding, date conversions, case changes, trimming and substrings,
 * StrTran, number functions, Empty, IIf and the record functions. They also check letter case in
 * names, the clock functions, and the order reversal of Descend.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_record.h"

namespace xbase::testing {
namespace {

using Case = ShownCase;

// MEMO is text with its type changed to Memo, so the text functions also meet a memo value. The
// widths given to number() set how Str shows each field.
TestRecord sampleRecord() {
    Value memo = text("nota");
    memo.type = ValueType::Memo;
    return TestRecord{
        {"NUMERO", number(7, 6, 0)},         {"FECHA", date(2012, 3, 5)},  {"VACIA", emptyDate()},
        {"NOMBRE", text("Jos\xE9 Luis   ")}, {"EDAD", number(25.5, 5, 1)}, {"MEMO", memo},
        {"PESO", number(-3.25, 7, 2)},
    };
}

void expectAll(const std::vector<Case>& cases) {
    expectShown(cases, sampleRecord());
}

TEST(ExprFunctions, StrUsesTheValueWidthOrTheDefaultAndRoundsHalfAwayFromZero) {
    // Without a width, Str uses a field's own width: NUMERO is 6 wide, so 7 shows as "     7". A
    // width alone means no decimals, so Str(10.5, 5) rounds away from zero to "   11", and -10.5
    // to "  -11". A negative width falls back to the default width, with no decimals.
    expectAll({
        {"Str(NUMERO)", "C:     7"},
        {"Str(EDAD)", "C: 25.5"},
        {"Str(PESO)", "C:  -3.25"},
        {"Str(7)", "C:         7"},
        {"Str(10.50)", "C:        10.50"},
        {"Str(-10.50)", "C:       -10.50"},
        {"Str(5000000000)", "C: 5000000000"},
        {"Str(7 / 2)", "C:         3.50"},
        {"Str(10.5, 5)", "C:   11"},
        {"Str(-10.5, 5)", "C:  -11"},
        {"Str(10, 5, 1)", "C: 10.0"},
        {"Str(2.675, 6, 2)", "C:  2.68"},
        {"Str(1.005, 6, 2)", "C:  1.01"},
        {"Str(-2.5, 3)", "C: -3"},
        {"Str(0.5, 1)", "C:1"},
        {"Str(-0.4, 3)", "C:  0"},
        {"Str(0.05, 4, 2)", "C:0.05"},
        {"Str(EDAD, 5, 1)", "C: 25.5"},
        {"Str(1 / 3, 8, 4)", "C:  0.3333"},
        {"Str(10, -5)", "C:        10"},
        {"Str(10.50, -5)", "C:        11"},
        {"Str(123456789012.25, 16, 2)", "C: 123456789012.25"},
    });
}

TEST(ExprFunctions, StrFillsTheWidthWithAsterisksWhenTheNumberDoesNotFit) {
    // A number needing more places than the width shows as a width of asterisks, as with 100000 in
    // 5. A width above 255 is cut to 255, and excess decimals leave the length at the given width.
    expectAll({
        {"Str(100000, 5)", "C:*****"},
        {"Str(-100000, 6)", "C:******"},
        {"Str(-100000, 8, 1)", "C:********"},
        {"Str(1000000, 6, 0)", "C:******"},
        {"Str(10 ^ 400, 5)", "C:*****"},
        {"Len(Str(7, 100000))", "N:255"},
        {"Len(Str(7, 5, 100000))", "N:5"},
    });
}

TEST(ExprFunctions, StrZeroPadsWithZerosAfterTheSign) {
    // StrZero(-10, 5) gives "-0010": the sign comes first, and zeros fill the places after it up
    // to the width. With no width it takes Str's default, ten places for 10.
    expectAll({
        {"StrZero(7, 6)", "C:000007"},
        {"StrZero(-10, 5)", "C:-0010"},
        {"StrZero(10.5, 5, 1)", "C:010.5"},
        {"StrZero(100000, 5)", "C:*****"},
        {"StrZero(10)", "C:0000000010"},
        {"StrZero(NUMERO)", "C:000007"},
    });
}

TEST(ExprFunctions, DateConversions) {
    // DToC writes day/month/year, and CToD reads one- or two-digit day and month back. A two-digit
    // year is taken as 19xx, so 05/03/12 is 1912. Impossible days, blank or malformed text and
    // trailing characters give the empty date, shown as eight spaces, rather than an error.
    expectAll({
        {"DToS(FECHA)", "C:20120305"},
        {"DToS(VACIA)", "C:        "},
        {"DToC(FECHA)", "C:05/03/2012"},
        {"DToC(VACIA)", "C:  /  /    "},
        {"CToD('05/03/2012')", "D:20120305"},
        {"CToD('5/3/2012')", "D:20120305"},
        {"CToD('05/03/12')", "D:19120305"},
        {"CToD('31/02/2012')", "D:        "},
        {"CToD('')", "D:        "},
        {"CToD('  /  /    ')", "D:        "},
        {"CToD('garbage')", "D:        "},
        {"CToD('05/03/2012x')", "D:        "},
        {"SToD('20120305')", "D:20120305"},
        {"SToD('2012030')", "D:        "},
        {"SToD('')", "D:        "},
        {"SToD(DToS(FECHA))", "D:20120305"},
        {"Year(FECHA)", "N:2012"},
        {"Month(FECHA)", "N:3"},
        {"Day(FECHA)", "N:5"},
        {"Year(VACIA)", "N:0"},
        {"Month(VACIA)", "N:0"},
        {"Day(VACIA)", "N:0"},
        {"Str(Month(FECHA))", "C:  3"},
    });
}

TEST(ExprFunctions, UpperAndLowerHandleWindows1252Accents) {
    // Upper(MEMO) shows that a Memo value is handled as text and comes back typed C.
    expectAll({
        {"Upper('jos\xC3\xA9 \xC3\xB1"
         "and\xC3\xBA')",
         "C:JOS\xC9 \xD1"
         "AND\xDA"},
        {"Lower('\xC3\x81RBOL \xC3\x9C')", "C:\xE1rbol \xFC"},
        {"Upper(NOMBRE)", "C:JOS\xC9 LUIS   "},
        {"Upper(MEMO)", "C:NOTA"},
    });
}

TEST(ExprFunctions, TrimsSubstringsAndPadding) {
    // Trim is RTrim. SubStr counts from 1: a start of 0 acts as 1, -2 takes the last two, and a
    // start before the first character is clamped. A start past the end or a negative length gives
    // empty text, and a length past the end is cut. Len counts NOMBRE's trailing spaces, giving
    // 12.
    expectAll({
        {"Trim('  ab  ')", "C:  ab"},
        {"RTrim('  ab  ')", "C:  ab"},
        {"LTrim('  ab  ')", "C:ab  "},
        {"AllTrim('  ab  ')", "C:ab"},
        {"AllTrim('    ')", "C:"},
        {"SubStr('abcdef', 2, 3)", "C:bcd"},
        {"SubStr('abcdef', 2)", "C:bcdef"},
        {"SubStr('abcdef', 0, 1)", "C:a"},
        {"SubStr('abcdef', -2)", "C:ef"},
        {"SubStr('abcdef', 10)", "C:"},
        {"SubStr('abcdef', 2, -1)", "C:"},
        {"SubStr('abcdef', -10, 7)", "C:abcdef"},
        {"SubStr('abcdef', 5, 100)", "C:ef"},
        {"Left('abcdef', 2)", "C:ab"},
        {"Left('abcdef', -1)", "C:"},
        {"Left('ab', 10)", "C:ab"},
        {"Right('abcdef', 2)", "C:ef"},
        {"Right('abcdef', 10)", "C:abcdef"},
        {"Right('abc', 0)", "C:"},
        {"Space(3)", "C:   "},
        {"Space(-1)", "C:"},
        {"Replicate('ab', 3)", "C:ababab"},
        {"Replicate('ab', 0)", "C:"},
        {"Replicate('', 5)", "C:"},
        {"Len('abc')", "N:3"},
        {"Len(NOMBRE)", "N:12"},
        {"Len(MEMO)", "N:4"},
        {"Len('')", "N:0"},
    });
}

TEST(ExprFunctions, StrTranReplacesEveryOccurrenceWithoutOverlap) {
    // Matches are taken left to right and the scan resumes after each one, so "aaa" with "aa"
    // gives "xa". An empty search text changes nothing, and an empty replacement deletes.
    expectAll({
        {"StrTran('a\"b\"c', '\"', '\"\"')", "C:a\"\"b\"\"c"},
        {"StrTran('aaa', 'aa', 'x')", "C:xa"},
        {"StrTran('abc', 'z', 'y')", "C:abc"},
        {"StrTran('abc', '', 'y')", "C:abc"},
        {"StrTran('abcb', 'b', '')", "C:ac"},
        {"StrTran('', 'a', 'b')", "C:"},
        {"StrTran(Trim(NOMBRE), 's', 'S')", "C:JoS\xE9 LuiS"},
    });
}

TEST(ExprFunctions, NumberFunctions) {
    // Val reads a leading number and stops at anything else, so "1E2" is 1 and text with no number
    // is 0. Str(Val('12.50')) gives "12.50", so Val keeps the width and decimals of the text it
    // read. Round with -2 places gives hundreds, so 1234.5 becomes 1200. The empty date sorts
    // below every real date, so Min picks it.
    expectAll({
        {"Val('12.5')", "N:12.5"},
        {"Val('  -3')", "N:-3"},
        {"Val('1E2')", "N:1"},
        {"Val('abc')", "N:0"},
        {"Val('')", "N:0"},
        {"Str(Val('12.50'))", "C:12.50"},
        {"Str(Val(' 12'))", "C: 12"},
        {"Round(2.675, 2)", "N:2.68"},
        {"Round(-2.5, 0)", "N:-3"},
        {"Round(1234.5, -2)", "N:1200"},
        {"Round(1234.5, -20)", "N:0"},
        {"Round(2.25, 30)", "N:2.25"},
        {"Round(-0.125, 2)", "N:-0.13"},
        {"Round(-0.001, 2)", "N:0"},
        {"Str(Round(1 / 3, 2), 5, 2)", "C: 0.33"},
        {"Int(7.9)", "N:7"},
        {"Int(-7.9)", "N:-7"},
        {"Abs(-3)", "N:3"},
        {"Abs(PESO)", "N:3.25"},
        {"Max(3, 7)", "N:7"},
        {"Min(3, 7)", "N:3"},
        {"Max(FECHA, VACIA)", "D:20120305"},
        {"Min(FECHA, VACIA)", "D:        "},
    });
}

TEST(ExprFunctions, EmptyIIfAndContextFunctions) {
    // A fresh TestRecord is not deleted and has record number 0. Setting both on a copy changes
    // what Deleted() and RecNo() return.
    expectAll({
        {"Empty('   ')", "L:T"},
        {"Empty('')", "L:T"},
        {"Empty('a')", "L:F"},
        {"Empty(0)", "L:T"},
        {"Empty(NUMERO)", "L:F"},
        {"Empty(VACIA)", "L:T"},
        {"Empty(FECHA)", "L:F"},
        {"Empty(.F.)", "L:T"},
        {"IIf(NUMERO > 5, 'big', 'small')", "C:big"},
        {"IIf(NUMERO > 50, 'big', 'small')", "C:small"},
        {"Deleted()", "L:F"},
        {"RecNo()", "N:0"},
    });
    TestRecord record = sampleRecord();
    record.setDeleted(true);
    record.setRecno(42);
    EXPECT_EQ(evalShown("Deleted()", record), "L:T");
    EXPECT_EQ(evalShown("RecNo() + 1", record), "N:43");
}

TEST(ExprFunctions, FunctionNamesIgnoreLetterCase) {
    expectAll({
        {"str(numero,6,0)", "C:     7"},
        {"STR(NUMERO,6,0)", "C:     7"},
        {"dtos(fecha)", "C:20120305"},
        {"ALLTRIM(' x ')", "C:x"},
        {"iif(.t., 1, 2)", "N:1"},
    });
}

TEST(ExprFunctions, DateAndTimeTellTheClock) {
    const TestRecord record = sampleRecord();
    // The day is read both before and after the evaluation and either may match, so a run across
    // midnight still passes.
    const Date before = Date::today();
    const std::string today = evalShown("Date()", record);
    EXPECT_TRUE(today == "D:" + before.dtos() || today == "D:" + Date::today().dtos());
    const std::string time = evalShown("Time()", record);
    // "C:" plus HH:MM:SS is 10 characters, with the colons at indexes 4 and 7.
    ASSERT_EQ(time.size(), 10u) << time;
    EXPECT_EQ(time[4], ':');
    EXPECT_EQ(time[7], ':');
}

TEST(ExprFunctions, DescendReversesTheOrderOfTextsNumbersAndDates) {
    const TestRecord record = sampleRecord();
    // Descend negates numbers and flips logicals. Applying it twice restores the text, a later
    // date descends below an earlier one, and the empty date descends above any real one.
    EXPECT_EQ(evalShown("Descend(5)", record), "N:-5");
    EXPECT_EQ(evalShown("Descend(.T.)", record), "L:F");
    EXPECT_EQ(evalShown("Descend('A')", record), "C:\xBF");
    EXPECT_EQ(evalShown("Descend(Descend('Jos\xC3\xA9'))", record), "C:Jos\xE9");
    EXPECT_EQ(evalShown("Descend(FECHA) > Descend(FECHA + 1)", record), "L:T");
    EXPECT_EQ(evalShown("Descend(VACIA) > Descend(FECHA)", record), "L:T");

    // Equal-length keys, as an index holds them, come out in reverse byte order.
    std::vector<std::string> keys = {"     720120305", "     720120304", "     8        ",
                                     "    1220000101", "\xE9\xE9\xE9\xE9\xE9\xE9zzzzzzzz"};
    std::vector<std::string> descended;
    for (const auto& k : keys) {
        TestRecord r{{"K", text(k)}};
        descended.push_back(Expression::compile("Descend(K)", r).evaluate(r).text);
    }
    // Each pair, including a key with itself, must satisfy keys[i] < keys[j] exactly when
    // descended[i] > descended[j]. So ordering by Descend(K) runs in the reverse of ordering by K.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = 0; j < keys.size(); ++j)
            EXPECT_EQ(keys[i]<keys[j], descended[i]> descended[j]) << keys[i] << " / " << keys[j];
}

}  // namespace
}  // namespace xbase::testing
