#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ui/window_helpers.h"

namespace vitaplena::ui {
namespace {

TEST(WindowHelpers, CentredOriginHalvesBothSizesAndMayGoNegative) {
    const struct {
        QSize window;
        QSize area;
        QPoint origin;
    } cases[] = {
        {{100, 50}, {400, 300}, {150, 125}},
        {{101, 51}, {401, 301}, {150, 125}},  // fractions dropped on both halves
        {{500, 400}, {300, 200}, {-100, -100}},
        {{300, 200}, {300, 200}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(centredOrigin(c.window, c.area), c.origin);
}

TEST(WindowHelpers, WindowWithoutOwnerIsCentredOnTheScreensAvailableArea) {
    QWidget window;
    window.resize(200, 100);
    WINCENTRE2(&window);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.pos(),
              screen.topLeft() + centredOrigin(window.frameGeometry().size(), screen.size()));
}

// The whole window lies inside the area; one larger than the area starts at
// its top-left corner.
struct PlacedCase {
    const char* name;
    QSize window;
    QRect area;
    QPoint origin;
};

TEST(WindowHelpers, PlacedInsideKeepsTheWholeWindowInTheArea) {
    const PlacedCase cases[] = {
        {"centred", {200, 100}, {0, 0, 800, 600}, {300, 250}},
        {"centred in an offset area", {200, 100}, {100, 50, 800, 600}, {400, 300}},
        {"exactly as large", {800, 600}, {100, 50, 800, 600}, {100, 50}},
        {"wider", {900, 100}, {100, 50, 800, 600}, {100, 300}},
        {"taller", {200, 700}, {100, 50, 800, 600}, {400, 50}},
        {"larger both ways", {1000, 900}, {100, 50, 800, 600}, {100, 50}},
    };
    for (const PlacedCase& c : cases)
        EXPECT_EQ(placedInside(c.window, c.area), c.origin) << c.name;
}

TEST(WindowHelpers, ChildLargerThanItsOwnerStartsAtTheOwnersTopLeft) {
    QWidget owner;
    owner.resize(300, 200);
    auto* child = new QWidget(&owner);
    child->resize(500, 150);
    WINCENTRE2(child);
    EXPECT_EQ(child->pos(), QPoint(0, 25));
}

TEST(WindowHelpers, GreyedCloseKeepsMinimiseAndMaximise) {
    QWidget window;
    CHANGEMYDIALOG(&window, true, false, false);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    CHANGEMYDIALOG(&window, false, true, true);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    CHANGEMYDIALOG(nullptr, true);  // no window: nothing happens
}

}  // namespace
}  // namespace vitaplena::ui
