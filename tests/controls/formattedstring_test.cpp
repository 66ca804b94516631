/*
 * Tests FormattedString, which holds a picture's template and maps cursor positions onto its
 * placeholder characters. Positions are counted from 1, so 0 lies before the template, and moving
 * next or previous skips the literals between placeholders.
 */
#include <gtest/gtest.h>

#include "controls/formattedstring.h"

namespace vitaplena {
namespace {

// Only a picture with a template after its function part gives a formatter; "@R" alone, or nothing
// at all, gives none.
TEST(FormattedString, OnlyPicturesWithATemplateHaveAFormatter) {
    EXPECT_FALSE(FormattedString::of(QString()).has_value());
    EXPECT_FALSE(FormattedString::of(QStringLiteral("@R")).has_value());
    ASSERT_TRUE(FormattedString::of(QStringLiteral("@R (999)")).has_value());
    EXPECT_EQ(FormattedString::of(QStringLiteral("@R (999)"))->templ(), QStringLiteral("(999)"));
}

// In "(999) 999", position 1 is the '(' literal. From 5, the ')', the next input is 7, past the
// blank, and the previous is 4; at 10, past the end, next stays 10. '$', '*' and each letter of
// "!AXN#YL" count as input. "--" has none, so next from 1 is 3.
TEST(FormattedString, InputPositionsAreThePlaceholdersCountedFromOne) {
    const struct {
        const char* templ;
        int pos;
        bool input;
        int next, prev;
    } cases[] = {
        {"(999) 999", 1, false, 2, 0},   {"(999) 999", 2, true, 3, 0},
        {"(999) 999", 5, false, 7, 4},   {"(999) 999", 7, true, 8, 4},
        {"(999) 999", 10, false, 10, 9}, {"99.99", 3, false, 4, 2},
        {"99.99", 0, false, 1, 0},       {"$$,$$$.**", 6, true, 8, 5},
        {"!AXN#YL", 7, true, 8, 6},      {"--", 1, false, 3, 0},
    };
    for (const auto& c : cases) {
        const FormattedString f(QString::fromLatin1(c.templ));
        EXPECT_EQ(f.isInputPosition(c.pos), c.input) << c.templ << " " << c.pos;
        EXPECT_EQ(f.nextInputPosition(c.pos), c.next) << c.templ << " " << c.pos;
        EXPECT_EQ(f.prevInputPosition(c.pos), c.prev) << c.templ << " " << c.pos;
    }
}

// From 1 on a leading literal the cursor goes to the first placeholder: 2 in "(999)" and 3 in
// "--99". In "999" and "AAA" it stays where it was.
TEST(FormattedString, TestFirstCharMovesTheCursorOffALeadingLiteral) {
    const struct {
        const char* templ;
        int before, after;
    } cases[] = {
        {"(999)", 1, 2}, {"--99", 1, 3}, {"999", 1, 1}, {"(999)", 3, 2}, {"AAA", 2, 2},
    };
    for (const auto& c : cases) {
        int curPos = c.before;
        FormattedString(QString::fromLatin1(c.templ)).TESTFIRSTCHAR(curPos);
        EXPECT_EQ(curPos, c.after) << c.templ << " " << c.before;
    }
}

}  // namespace
}  // namespace vitaplena
