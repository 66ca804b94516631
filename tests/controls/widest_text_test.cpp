#include "controls/widest_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>

namespace vitaplena {
namespace {

// Texts of one letter repeated: the longest is the widest in any font.
const QStringList kTexts{QStringLiteral("aa"), QStringLiteral("aaaa"), QStringLiteral("a"),
                         QStringLiteral("aaaa")};

TEST(WidestText, TheFirstOfTheWidestTextsIsFound) {
    const QFontMetrics metrics(QApplication::font());
    const auto textAt = [](int place) { return kTexts[place]; };
    EXPECT_EQ(widestTextPlace(metrics, int(kTexts.size()), textAt), 1);
    EXPECT_EQ(widestTextPlace(metrics, 0, textAt), -1);
}

TEST(WidestText, AListIsMeasuredOnceForEachFontAskedInTurn) {
    int measured = 0;
    const auto textAt = [&measured](int place) {
        ++measured;
        return kTexts[place];
    };
    QFont font = QApplication::font();
    QFont larger = font;
    larger.setPointSize(font.pointSize() + 6);
    WidestTextMemo memo;
    const int count = int(kTexts.size());
    const struct {
        const QFont& font;
        int measuredBy;
    } asks[] = {{font, count}, {font, count}, {larger, 2 * count}, {larger, 2 * count}};
    for (const auto& ask : asks) {
        EXPECT_EQ(memo.place(ask.font, count, textAt), 1);
        EXPECT_EQ(measured, ask.measuredBy);
    }
}

}  // namespace
}  // namespace vitaplena
