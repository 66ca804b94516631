/*
 * Tests the formats that makeFieldSpec creates by name, how TRANSFORM writes numbers into their
 * fixed widths, their largestNumber and leastNumber bounds checked through holds, narrowing to a
 * table column, and the picture parsing and template formatting beneath them. Bounds are probed at
 * the edge: each case asserts the bound is held and that one unit of the last decimal beyond it is
 * not. A default NumberSettings uses '.' for decimals and ',' for thousands, as the Pictures test
 * shows before overriding both.
 */
#include <gtest/gtest.h>

#include "controls/fieldformats.h"
#include "controls/picture.h"
#include "tests/support/case_names.h"

namespace vitaplena {
namespace {

// One row of the named-format table: the name makeFieldSpec takes, the type 'C' or 'N', the total
// length, the decimals, and the picture, which is empty when the format has none.
struct FormatCase {
    const char* name;
    QChar type;
    int length;
    int decimals;
    const char* picture;
};

class NamedFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NamedFormats, CarryTheirTypeWidthDecimalsAndPicture) {
    const FormatCase& c = GetParam();
    // makeFieldSpec returns an owning pointer that is null for an unknown name, hence the
    // assertion before it is dereferenced.
    const auto spec = makeFieldSpec(QString::fromLatin1(c.name));
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->name(), QString::fromLatin1(c.name));
    EXPECT_EQ(spec->type(), c.type);
    EXPECT_EQ(spec->length(), c.length);
    EXPECT_EQ(spec->decimals(), c.decimals);
    EXPECT_EQ(spec->PICTURE(), QString::fromLatin1(c.picture));
}

// caseName turns each format's name into the name of its parameterised case.
INSTANTIATE_TEST_SUITE_P(Table, NamedFormats,
                         ::testing::Values(FormatCase{"CHAR40", u'C', 40, 0, ""},
                                           FormatCase{"CHAR70", u'C', 70, 0, ""},
                                           FormatCase{"DOSDECIM", u'N', 7, 2, ""},
                                           FormatCase{"ENTERO", u'N', 3, 0, "999"},
                                           FormatCase{"ENTEROKCAL", u'N', 5, 0, ""},
                                           FormatCase{"NUMERO", u'N', 5, 2, "99.99"},
                                           FormatCase{"UNDECIMAL", u'N', 6, 1, ""}),
                         [](const auto& p) { return vitaplena::testing::caseName(p.param.name); });

// Two creations of ENTERO are separate objects: changing one's picture leaves the other at "999",
// and an unknown name gives null.
TEST(FieldFormats, EachCreationIsAFreshInstance) {
    auto a = makeFieldSpec(u"ENTERO");
    auto b = makeFieldSpec(u"ENTERO");
    a->setPicture(QStringLiteral("99"));
    EXPECT_EQ(b->PICTURE(), QStringLiteral("999"));
    EXPECT_EQ(makeFieldSpec(u"NOSUCH"), nullptr);
}

TEST(FieldFormats, NumbersAreRightAlignedToTheFormatWidth) {
    const NumberSettings s;
    EXPECT_EQ(DOSDECIM().TRANSFORM(1234.5, s), QStringLiteral("1234.50"));
    EXPECT_EQ(UNDECIMAL().TRANSFORM(72.25, s), QStringLiteral("  72.3"));
    EXPECT_EQ(ENTERO().TRANSFORM(7, s), QStringLiteral("  7"));
    EXPECT_EQ(ENTEROKCAL().TRANSFORM(2150, s), QStringLiteral(" 2150"));
    EXPECT_EQ(NUMERO().TRANSFORM(13.5, s), QStringLiteral("13.50"));
}

// A value wider than the length comes out as asterisks filling that length: ENTERO's 3 places
// cannot take 1000, nor -100, whose sign would need a fourth.
TEST(FieldFormats, ANumberThatDoesNotFitShowsAsterisks) {
    const NumberSettings s;
    EXPECT_EQ(ENTERO().TRANSFORM(1000, s), QStringLiteral("***"));
    EXPECT_EQ(UNDECIMAL().TRANSFORM(123456, s), QStringLiteral("******"));
    EXPECT_EQ(ENTERO().TRANSFORM(-100, s), QStringLiteral("***"));
}

// The largest and least numbers a format names are the last it holds: one
// unit of its last decimal further and it shows asterisks.
TEST(FieldFormats, NameTheLargestAndLeastNumbersTheyHold) {
    // Rows with a length of 0 rely on makeFieldSpec knowing the name; the other rows carry what a
    // FIELDSPEC needs if the name is unknown. The least number has one whole place fewer than the
    // largest because its minus sign takes a place: PESO at 6 wide with 2 decimals gives 999.99
    // and -99.99, and DIGITO's single place leaves no room for a sign, so its least is 0.
    const struct {
        const char* name;  // a named format, or a plain number of length and decimals
        int length, decimals;
        const char* picture;
        const char* largest;
        const char* least;
        double unit;
    } cases[] = {
        {"PESO", 6, 2, "", "999.99", "-99.99", 0.01},
        {"DOSDECIM", 0, 0, "", "9999.99", "-999.99", 0.01},
        {"ENTERO", 0, 0, "", "999", "-99", 1},
        {"ENTEROKCAL", 0, 0, "", "99999", "-9999", 1},
        {"NUMERO", 0, 0, "", "99.99", "-9.99", 0.01},
        {"UNDECIMAL", 0, 0, "", "9999.9", "-999.9", 0.1},
        {"MILES", 9, 2, "99,999.99", "99999.99", "-9999.99", 0.01},
        {"DIGITO", 1, 0, "", "9", "0", 1},
    };
    const NumberSettings s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<FIELDSPEC> spec = makeFieldSpec(QString::fromLatin1(c.name));
        if (!spec)
            spec = std::make_unique<FIELDSPEC>(QString::fromLatin1(c.name), u'N', c.length,
                                               c.decimals, QString::fromLatin1(c.picture));
        EXPECT_EQ(spec->largestNumber(), QString::fromLatin1(c.largest));
        EXPECT_EQ(spec->leastNumber(), QString::fromLatin1(c.least));
        // The bounds are parsed back into doubles so that holds can be probed on both sides of
        // each.
        const double largest = QString::fromLatin1(c.largest).toDouble();
        const double least = QString::fromLatin1(c.least).toDouble();
        EXPECT_TRUE(spec->holds(largest, s));
        // One unit of the last decimal past the largest, for example 999.99 + 0.01 = 1000.00, must
        // no longer fit.
        EXPECT_FALSE(spec->holds(largest + c.unit, s));
        EXPECT_TRUE(spec->holds(least, s));
        EXPECT_FALSE(spec->holds(least - c.unit, s));
    }
}

// A format narrowed to a table column takes the fewer whole places and the
// fewer decimals of the two, and holds what both hold and nothing more.
TEST(FieldFormats, NarrowedToAColumnHoldOnlyWhatBothHold) {
    // Whole places are the length less the decimals, less one more for the point when there are
    // decimals. DOSDECIM (7, 2) has 4 whole places and the column N7.3 has 3, so the narrowed
    // format takes 3 whole places and 2 decimals, giving 999.99 and -99.99; UNDECIMAL over N4.1
    // gets 2 and 1, giving 99.9.
    const struct {
        const char* format;
        int length, decimals;  // the column's
        const char* largest;
        const char* least;
        double unit;
    } cases[] = {
        {"DOSDECIM", 7, 3, "999.99", "-99.99", 0.01},
        {"UNDECIMAL", 7, 3, "999.9", "-99.9", 0.1},
        {"ENTERO", 3, 0, "999", "-99", 1},
        {"UNDECIMAL", 3, 0, "999", "-99", 1},
        {"ENTERO", 6, 0, "999", "-99", 1},
        {"UNDECIMAL", 4, 1, "99.9", "-9.9", 0.1},
    };
    const NumberSettings s;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " over N" + std::to_string(c.length) + "." +
                     std::to_string(c.decimals));
        // narrowedTo returns a FIELDSPEC by value; the column is described by an unnamed N spec
        // carrying the column's length and decimals.
        const FIELDSPEC narrowed = makeFieldSpec(QString::fromLatin1(c.format))
                                       ->narrowedTo(FIELDSPEC({}, u'N', c.length, c.decimals));
        EXPECT_EQ(narrowed.largestNumber(), QString::fromLatin1(c.largest));
        EXPECT_EQ(narrowed.leastNumber(), QString::fromLatin1(c.least));
        const double largest = QString::fromLatin1(c.largest).toDouble();
        const double least = QString::fromLatin1(c.least).toDouble();
        EXPECT_TRUE(narrowed.holds(largest, s));
        EXPECT_FALSE(narrowed.holds(largest + c.unit, s));
        EXPECT_TRUE(narrowed.holds(least, s));
        EXPECT_FALSE(narrowed.holds(least - c.unit, s));
    }
}

// In a template, 9 takes a digit, ',' takes the thousands separator and '.' the decimal separator
// from the settings, so swapping the two turns 1,234.50 into 1.234,50. An unused leading separator
// becomes a blank, the sign goes just before the first digit, and other characters such as ':' are
// copied as they stand.
TEST(Pictures, LayOutThousandsSignAndLiterals) {
    NumberSettings s;
    EXPECT_EQ(formatByTemplate(1234, QStringLiteral("99,999.99"), s), QStringLiteral(" 1,234.00"));
    EXPECT_EQ(formatByTemplate(-53.75, QStringLiteral("99,999.99"), s),
              QStringLiteral("   -53.75"));
    EXPECT_EQ(formatByTemplate(1230, QStringLiteral("99:99"), s), QStringLiteral("12:30"));
    s.decimalSep = u',';
    s.thousandsSep = u'.';
    EXPECT_EQ(formatByTemplate(1234.5, QStringLiteral("99,999.99"), s),
              QStringLiteral(" 1.234,50"));
}

// What follows '@' up to the first blank becomes the function part, upper-cased ("z(" becomes
// "Z("), and the rest becomes the template; a picture without '@' is all template.
TEST(Pictures, FunctionPartAndTemplateSplitAtTheFirstBlank) {
    const Picture p = Picture::parse(QStringLiteral("@z( 99.9"));
    EXPECT_EQ(p.functions, QStringLiteral("Z("));
    EXPECT_EQ(p.templ, QStringLiteral("99.9"));
    EXPECT_EQ(Picture::parse(QStringLiteral("9,999")).templ, QStringLiteral("9,999"));
}

}  // namespace
}  // namespace vitaplena
