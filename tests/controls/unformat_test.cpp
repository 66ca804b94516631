#include <gtest/gtest.h>

#include "controls/unformat.h"
#include "tests/support/case_names.h"

namespace vitaplena {
namespace {

const QString kCalcPicture = QStringLiteral("999999999999999999.999999");

struct NumberCase {
    const char* text;
    const char* picture;
    double value;
};

class UnformatNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(UnformatNumbers, ReadTheNumberAPictureLaidOut) {
    const NumberCase& c = GetParam();
    NumberSettings settings;
    NationStrings words;
    const Unformatted v = UNFORMAT(QString::fromLatin1(c.text), QString::fromLatin1(c.picture),
                                   QStringLiteral("N"), settings, words);
    ASSERT_TRUE(std::holds_alternative<double>(v)) << c.text;
    EXPECT_DOUBLE_EQ(std::get<double>(v), c.value) << c.text << " / " << c.picture;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnformatNumbers,
    ::testing::Values(NumberCase{"      12.50", "999999999999999999.999999", 12.5},
                      NumberCase{"-3", "999999999999999999.999999", -3},
                      NumberCase{"(7)", "999999999999999999.999999", 7},
                      NumberCase{"(7)", "@( 9999", -7}, NumberCase{"12CR", "@C 9999", -12},
                      NumberCase{"15DB", "@X 9999", -15}, NumberCase{"-4.5", "", -4.5},
                      NumberCase{"12345.67", "999.99", 345.67},
                      NumberCase{" 1,234.50", "99,999.99", 1234.5}, NumberCase{"abc", "9999", 0},
                      NumberCase{"25/12/2013", "@D 99999999", 25122013}),
    [](const auto& p) {
        return vitaplena::testing::caseName(std::string(p.param.text) + " as " + p.param.picture);
    });

TEST(Unformat, TextWithRDropsTheTemplateLiterals) {
    NumberSettings settings;
    NationStrings words;
    const Unformatted v = UNFORMAT(QStringLiteral("(123)"), QStringLiteral("@R (999)"),
                                   QStringLiteral("C"), settings, words);
    EXPECT_EQ(std::get<QString>(v), QStringLiteral("123"));
    EXPECT_EQ(std::get<QString>(UNFORMAT(QStringLiteral("(123)"), QString(), QStringLiteral("c"),
                                         settings, words)),
              QStringLiteral("(123)"));
}

TEST(Unformat, LogicalsCompareWithTheLocalizedWords) {
    NumberSettings settings;
    NationStrings words;
    const auto logical = [&](const char* text, const char* picture) {
        return std::get<bool>(UNFORMAT(QString::fromLatin1(text), QString::fromLatin1(picture),
                                       QStringLiteral("L"), settings, words));
    };
    EXPECT_TRUE(logical("si", ""));
    EXPECT_TRUE(logical(".T.", ""));
    EXPECT_FALSE(logical("no", ""));
    EXPECT_TRUE(logical("Yes", "L"));
    EXPECT_TRUE(logical("S", "Y"));
}

TEST(Unformat, DatesAndUnknownTypes) {
    NumberSettings settings;
    NationStrings words;
    const Unformatted d =
        UNFORMAT(QStringLiteral("29/02/2012"), QString(), QStringLiteral("D"), settings, words);
    EXPECT_EQ(std::get<xbase::Date>(d), *xbase::Date::fromYmd(2012, 2, 29));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        UNFORMAT(QStringLiteral("x"), QString(), QStringLiteral("Q"), settings, words)));
}

TEST(Unformat, DatesReadInTheDateFormatAndRefusedOnesAreEmpty) {
    NumberSettings settings;
    NationStrings words;
    const struct {
        const char* name;
        const char* text;
        const char* picture;
        const char* dateFormat;
        xbase::Date date;
    } cases[] = {
        {"short format", "05/03/2012", "", "dd/mm/yyyy", *xbase::Date::fromYmd(2012, 3, 5)},
        {"a set format with a short year", "03-05-12", "", "mm-dd-yy",
         *xbase::Date::fromYmd(2012, 3, 5)},
        {"E reads day first whatever the set format", "05/03/2012", "@E", "mm-dd-yy",
         *xbase::Date::fromYmd(2012, 3, 5)},
        {"31 February", "31/02/2012", "", "dd/mm/yyyy", xbase::Date()},
        {"letters", "ab/cd/efgh", "", "dd/mm/yyyy", xbase::Date()},
        {"blank", "  /  /    ", "", "dd/mm/yyyy", xbase::Date()},
    };
    for (const auto& c : cases) {
        const Unformatted d =
            UNFORMAT(QString::fromLatin1(c.text), QString::fromLatin1(c.picture),
                     QStringLiteral("D"), settings, words, QString::fromLatin1(c.dateFormat));
        EXPECT_EQ(std::get<xbase::Date>(d), c.date) << c.name;
    }
}

TEST(NationString, ReturnsTheOldWordAndReplacesIt) {
    NationStrings words;
    EXPECT_EQ(words.NATIONSTRING(0x2003), QStringLiteral("SI"));
    EXPECT_EQ(words.NATIONSTRING(0x2003, QStringLiteral("SÍ")), QStringLiteral("SI"));
    EXPECT_EQ(words.NATIONSTRING(0x2003, std::nullopt, true), QStringLiteral("SÍ"));
    EXPECT_EQ(words.NATIONSTRING(0x2003), QString());
    EXPECT_EQ(words.NATIONSTRING(0x3000), QString());
}

}  // namespace
}  // namespace vitaplena
