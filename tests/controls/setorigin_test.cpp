/*
 * Checks where SETORIGIN places a pop-up of a given size for an edit on the desktop: below it with
 * a 2-pixel gap, above it near the bottom, and pulled back inside the desktop's right edge.
 */
#include <gtest/gtest.h>

#include "controls/setorigin.h"

namespace vitaplena {
namespace {

const QRect kDesktop(0, 0, 1024, 768);

TEST(SetOrigin, OpensBelowTheEditWhenThereIsRoom) {
    const QRect r = SETORIGIN(QRect(100, 100, 80, 20), kDesktop, QSize(200, 150));
    // The origin is the edit's left plus 2 (100 + 2 = 102) and its bottom plus 2 (100 + 20 + 2 =
    // 122).
    EXPECT_EQ(r, QRect(102, 122, 200, 150));
}

TEST(SetOrigin, OpensAboveAnEditNearTheBottom) {
    const QRect r = SETORIGIN(QRect(100, 700, 80, 20), kDesktop, QSize(200, 150));
    EXPECT_EQ(r.top(), 700 - 2 - 150);
}

TEST(SetOrigin, FitsNeitherAboveNorBelowEndsAboveTheDesktopBottom) {
    const QRect r = SETORIGIN(QRect(100, 300, 80, 20), kDesktop, QSize(200, 700));
    // A 700-high pop-up fits neither above 300 nor below 322 on a 768-high desktop, so its top
    // becomes 768 − 2 − 20 − 700 = 46.
    EXPECT_EQ(r.top(), 768 - 2 - 20 - 700);
}

TEST(SetOrigin, KeepsTheRightEdgeOnTheDesktop) {
    const QRect r = SETORIGIN(QRect(900, 100, 100, 20), kDesktop, QSize(200, 150));
    // Placing the pop-up at 902 would make it end at 1102, past 1024, so it ends 2 pixels short of
    // the edit's right end at 1000 instead.
    EXPECT_EQ(r.left(), 1000 - 2 - 200);
}

}  // namespace
}  // namespace vitaplena
