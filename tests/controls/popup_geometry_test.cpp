/*
 * Checks widenedPopup against a table: a narrower popup grows to the requested width and keeps its
 * left edge unless its right edge would pass the area's, while a popup already wide enough is
 * never narrowed and none ends wider than the area.
 */
#include "controls/popup_geometry.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

TEST(PopupGeometry, AListWidensWithinTheScreenAndMovesLeftToStayOnIt) {
    const QRect screen(0, 0, 800, 600);
    // An area starting at x 800 shows that the move uses the area's own right edge: 1500 plus 300
    // passes 1600, so x becomes 1300.
    const QRect secondScreen(800, 0, 800, 600);
    const struct {
        const char* what;
        QRect popup;
        int width;
        QRect area;
        QRect expected;
    } cases[] = {
        {"wide enough already", QRect(100, 50, 300, 200), 200, screen, QRect(100, 50, 300, 200)},
        {"widened in place", QRect(100, 50, 60, 200), 400, screen, QRect(100, 50, 400, 200)},
        {"widened past the right edge", QRect(600, 50, 100, 200), 300, screen,
         QRect(500, 50, 300, 200)},
        {"wider than the screen", QRect(300, 50, 100, 200), 1000, screen, QRect(0, 50, 800, 200)},
        {"on a second screen", QRect(1500, 50, 60, 200), 300, secondScreen,
         QRect(1300, 50, 300, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(widenedPopup(c.popup, c.width, c.area), c.expected);
    }
}

}  // namespace
}  // namespace vitaplena
