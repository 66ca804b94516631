/*
 * Checks the errors that compiling and evaluating expressions throw. Syntax errors must give the
 * fault and its position, unknown names must be NotFound and named, and type mismatches must name
 * the operator or function. Division by zero, dates out of range and huge texts are Overflow, and
 * nesting too deep for the parser is a Syntax error. Every case runs against one shared record
 * through errorOf.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_record.h"
#include "xbase/error.h"

namespace xbase::testing {
namespace {

// One record shared by every case: NUMERO is 7 in a 6-wide whole field and FECHA is a date, so
// field names in the texts resolve against it.
const TestRecord& record() {
    static const TestRecord r{{"NUMERO", number(7, 6, 0)}, {"FECHA", date(2012, 3, 5)}};
    return r;
}

// The error that compiling and evaluating text throws; fails when none does.
Error errorOf(const std::string& text) {
    try {
        // Compiling can throw on its own; evaluation runs only after a successful compile, so
        // evaluation errors such as type and overflow are reached too.
        Expression::compile(text, record()).evaluate(record());
    } catch (const Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error for " << text;
    return Error(ErrorCode::Io, "", "");
}

struct SyntaxCase {
    const char* expression;
    const char* fault;  // the description up to " in "
};

TEST(ExprErrors, SyntaxErrorsNameTheFaultAndItsPosition) {
    // Positions count from 1. In "1 + * 2" the '*' is the fifth character, and a missing operand
    // at the end of "1 +" is placed at 3, its last character, or at 1 for empty text.
    const SyntaxCase cases[] = {
        {"Str( NUMERO, 6,0", "missing ')' at position 16"},
        {"1 +", "missing operand at position 3"},
        {"", "missing operand at position 1"},
        {"   ", "missing operand at position 3"},
        {"(1 + 2))", "unbalanced ')' at position 8"},
        {"1 + * 2", "unexpected '*' at position 5"},
        {"'abc", "unterminated text at position 1"},
        {"NUMERO @ 2", "unexpected character '@' at position 8"},
        {"1 2", "unexpected '2' at position 3"},
        {"Str(NUMERO 6)", "missing ')' at position 12"},
        {"Str()", "Str takes 1 to 3 arguments, not 0 at position 1"},
        {"Upper('a', 'b')", "Upper takes 1 argument, not 2 at position 1"},
        {"NUMERO + Date(1)", "Date takes 0 arguments, not 1 at position 10"},
        {"Pacientes.", "missing field name at position 10"},
        {"Pacientes->1", "missing field name at position 12"},
        {"'\xC3\xA9' + )", "unexpected ')' at position 7"},
        {"NUMERO = ", "missing operand at position 9"},
        {"Str(NUMERO,,2)", "unexpected ',' at position 12"},
        {".AND.", "unexpected '.AND.' at position 1"},
        {"NUMERO.", "missing field name at position 7"},
    };
    for (const auto& c : cases) {
        const Error e = errorOf(c.expression);
        EXPECT_EQ(e.code(), ErrorCode::Syntax) << c.expression;
        // The description is the fault, then " in ", then the whole expression in double quotes.
        EXPECT_EQ(e.description(), std::string(c.fault) + " in \"" + c.expression + "\"");
    }
}

TEST(ExprErrors, UnknownNamesAreNotFoundAndNamed) {
    // The arrow form is reported in dot form, so "Otra->NUMERO" and "Otra.NUMERO" name the same
    // alias and field.
    const std::pair<const char*, const char*> cases[] = {
        {"NOEXISTE + 1", "\"NOEXISTE\""},
        {"Otra.NUMERO", "\"Otra.NUMERO\""},
        {"Otra->NUMERO", "\"Otra.NUMERO\""},
        {"Foo(1)", "\"Foo\""},
    };
    for (const auto& [text, name] : cases) {
        const Error e = errorOf(text);
        EXPECT_EQ(e.code(), ErrorCode::NotFound) << text;
        EXPECT_NE(e.description().find(name), std::string::npos) << e.description();
    }
}

TEST(ExprErrors, TypeMismatchesNameTheOperatorOrFunction) {
    const std::pair<const char*, const char*> cases[] = {
        {"NUMERO + 'a'", "+"},    {"'a' - 1", "-"},        {"FECHA + FECHA", "+"},
        {"1 - FECHA", "-"},       {"'a' * 2", "*"},        {"'a' = 1", "="},
        {"FECHA < 1", "<"},       {"'a' $ 1", "$"},        {".T. .AND. 1", ".AND."},
        {"1 .OR. .T.", ".OR."},   {".NOT. 1", ".NOT."},    {"-'a'", "-"},
        {"Upper(1)", "Upper"},    {"DToS('x')", "DToS"},   {"Str('7')", "Str"},
        {"Str(7, 'a')", "Str"},   {"IIf(1, 2, 3)", "IIf"}, {"Max(1, FECHA)", "Max"},
        {"Max('a', 'b')", "Max"}, {"Len(7)", "Len"},       {"SubStr('a', 'b')", "SubStr"},
        {"Year(7)", "Year"},      {"CToD(7)", "CToD"},     {"Empty(1) + 1", "+"},
    };
    for (const auto& [text, op] : cases) {
        const Error e = errorOf(text);
        EXPECT_EQ(e.code(), ErrorCode::Type) << text;
        // operation() names what refused its operands. Empty(1) + 1 shows that Empty accepts a
        // number and that the + after it is what fails.
        EXPECT_EQ(e.operation(), op) << text;
        EXPECT_NE(e.description().find(std::string("\"") + text + "\""), std::string::npos)
            << e.description();
    }
}

TEST(ExprErrors, DivisionByZeroAndDatesOutOfRangeAreOverflows) {
    // A date moved past the range the Date type holds is an Overflow, as are division and
    // remainder by zero.
    for (const char* text : {"1 / 0", "1 % 0", "FECHA + 100000000000", "FECHA - 3000000"}) {
        EXPECT_EQ(errorOf(text).code(), ErrorCode::Overflow) << text;
    }
}

// Each text would need tens of millions of bytes or more. Results built from smaller parts are
// refused too, such as two 10,000,000-character texts joined by + or -.
TEST(ExprErrors, HugeTextsAreRefusedInsteadOfAllocated) {
    for (const char* text :
         {"Replicate('x', 100000000)", "Space(1000000000)", "Replicate('ab', 999999999999)",
          "Replicate(Replicate('x', 1000000), 1000)",
          "Replicate('x', 10000000) + Replicate('x', 10000000)",
          "Replicate('x  ', 5000000) - Replicate('x', 5000000)"}) {
        EXPECT_EQ(errorOf(text).code(), ErrorCode::Overflow) << text;
    }
}

// 150 parentheses and 150 chained additions still evaluate. 100000 parentheses, 300 unary signs,
// 5000 chained additions or 1000 nested calls are refused as Syntax, so each limit lies somewhere
// between these counts.
TEST(ExprErrors, DeepNestingIsASyntaxErrorNotAStackOverflow) {
    const auto nested = [](int depth) {
        return std::string(depth, '(') + "1" + std::string(depth, ')');
    };
    // evalShown gives the type letter, a colon and the value, so "N:1" is the number 1.
    EXPECT_EQ(evalShown(nested(150), record()), "N:1");
    for (const std::string& text : {nested(100000), std::string(300, '-') + "1",
                                    std::string(300, '!') + ".T.", "1" + std::string(100000, '+'),
                                    [] {
                                        std::string chain = "1";
                                        for (int i = 0; i < 5000; ++i)
                                            chain += "+1";
                                        return chain;
                                    }(),
                                    [] {
                                        std::string calls;
                                        for (int i = 0; i < 1000; ++i)
                                            calls += "Abs(";
                                        return calls + "1" + std::string(1000, ')');
                                    }()}) {
        const Error e = errorOf(text);
        EXPECT_EQ(e.code(), ErrorCode::Syntax);
    }
    std::string chain = "1";
    for (int i = 0; i < 150; ++i)
        chain += "+1";
    // 1 plus 150 further ones gives 151, so a flat chain within the limit is still evaluated in
    // full.
    EXPECT_EQ(evalShown(chain, record()), "N:151");
}

}  // namespace
}  // namespace xbase::testing
