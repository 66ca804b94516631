#include "platform/report/fragment.h"

#include <gtest/gtest.h>

namespace vitaplena::report {
namespace {

TextItem text(double y, double h, const char* s = "x") {
    return TextItem{QRectF(0, y, 50, h), QString::fromUtf8(s), {}, Align::Left, {}};
}

TEST(FragmentBreak, FallsBetweenLinesOfTextAndNeverThroughAPicture) {
    struct Case {
        const char* name;
        std::vector<QRectF> texts;
        std::vector<QRectF> pictures;
        double room;
        double cut;
    };
    const Case cases[] = {
        {"between two lines", {{0, 0, 50, 5}, {0, 5, 50, 5}, {0, 10, 50, 5}}, {}, 12, 10},
        {"where the room ends when no line is cut", {{0, 0, 50, 5}, {0, 5, 50, 5}}, {}, 7.5, 5},
        {"all of it fits", {{0, 0, 50, 5}, {0, 5, 50, 5}}, {}, 15, 15},
        {"above a line that rises it into a picture", {{0, 12, 50, 5}}, {{60, 3, 20, 10}}, 14, 3},
        {"nothing fits", {{0, 0, 50, 5}}, {}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        for (const QRectF& r : c.texts)
            page.texts.push_back(TextItem{r, QStringLiteral("x"), {}, Align::Left, {}});
        for (const QRectF& r : c.pictures)
            page.pictures.push_back(PictureItem{r, {}});
        EXPECT_DOUBLE_EQ(breakBefore(page, c.room), c.cut);
    }
}

TEST(FragmentBreak, FallsBetweenTheLinesOfAMemo) {
    Page page;
    RichItem memo;
    memo.rect = QRectF(0, 10, 50, 20);
    for (double y = 10; y < 30; y += 4)
        memo.lines.push_back(text(y, 4));
    page.riches.push_back(memo);
    EXPECT_DOUBLE_EQ(breakBefore(page, 21), 18);
}

TEST(FragmentSplit, CutsMemosBoxesAndUprightLinesInTwoWithASeamAndLiftsTheRest) {
    Fragment f;
    f.height = 50;
    RichItem memo;
    memo.rect = QRectF(5, 10, 100, 20);
    memo.offset = 7;
    for (double y = 10; y < 30; y += 5)
        memo.lines.push_back(text(y, 5));
    f.items.riches.push_back(memo);
    f.items.boxes.push_back(BoxItem{QRectF(0, 8, 110, 24), 0.25, Qt::black, {}});
    f.items.lines.push_back(LineItem{QPointF(2, 40), QPointF(2, 0), 0.25, Qt::black});
    f.items.lines.push_back(LineItem{QPointF(0, 20), QPointF(110, 20), 0.25, Qt::black});
    f.items.texts = {text(2, 5, "arriba"), text(35, 5, "abajo")};

    const auto [head, tail] = splitAt(f, 20);

    // A seam of 1 mm on either side of the cut at 20.
    EXPECT_DOUBLE_EQ(head.height, 21);
    EXPECT_DOUBLE_EQ(tail.height, 31);
    ASSERT_EQ(head.items.riches.size(), 1u);
    ASSERT_EQ(tail.items.riches.size(), 1u);
    const RichItem& upper = head.items.riches[0];
    const RichItem& lower = tail.items.riches[0];
    EXPECT_EQ(upper.rect, QRectF(5, 10, 100, 10));
    EXPECT_DOUBLE_EQ(upper.offset, 7);
    ASSERT_EQ(upper.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(upper.lines[1].rect.top(), 15);
    EXPECT_EQ(lower.rect, QRectF(5, 1, 100, 10));
    EXPECT_DOUBLE_EQ(lower.offset, 17);
    ASSERT_EQ(lower.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lower.lines[0].rect.top(), 1);
    EXPECT_DOUBLE_EQ(lower.lines[1].rect.top(), 6);

    ASSERT_EQ(head.items.boxes.size(), 1u);
    ASSERT_EQ(tail.items.boxes.size(), 1u);
    EXPECT_EQ(head.items.boxes[0].rect, QRectF(0, 8, 110, 13));
    EXPECT_EQ(tail.items.boxes[0].rect, QRectF(0, 0, 110, 13));

    // The rule at the cut stays above it; the upright line is cut where it crosses.
    ASSERT_EQ(head.items.lines.size(), 2u);
    ASSERT_EQ(tail.items.lines.size(), 1u);
    EXPECT_EQ(head.items.lines[0].from, QPointF(2, 0));
    EXPECT_EQ(head.items.lines[0].to, QPointF(2, 21));
    EXPECT_EQ(head.items.lines[1].from, QPointF(0, 20));
    EXPECT_EQ(tail.items.lines[0].from, QPointF(2, 0));
    EXPECT_EQ(tail.items.lines[0].to, QPointF(2, 21));

    ASSERT_EQ(head.items.texts.size(), 1u);
    ASSERT_EQ(tail.items.texts.size(), 1u);
    EXPECT_EQ(head.items.texts[0].text, QStringLiteral("arriba"));
    EXPECT_EQ(tail.items.texts[0].rect.top(), 16);
}

TEST(FragmentSplit, ATailWithNothingToDrawIsBlank) {
    Fragment f;
    f.height = 30;
    f.items.texts = {text(0, 5)};
    const auto [head, tail] = splitAt(f, 10);
    EXPECT_FALSE(isBlank(head.items));
    EXPECT_TRUE(isBlank(tail.items));
}

}  // namespace
}  // namespace vitaplena::report
