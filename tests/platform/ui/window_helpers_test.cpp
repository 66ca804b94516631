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

TEST(WindowHelpers, WindowWithoutOwnerIsCentredOnThePrimaryScreen) {
    QWidget window;
    window.resize(200, 100);
    WINCENTRE2(&window);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window.pos(),
              screen.topLeft() + centredOrigin(window.frameGeometry().size(), screen.size()));
}

TEST(WindowHelpers, ChildLargerThanItsOwnerGetsANegativeOrigin) {
    QWidget owner;
    owner.resize(300, 200);
    auto* child = new QWidget(&owner);
    child->resize(500, 300);
    WINCENTRE2(child);
    EXPECT_EQ(child->pos(), QPoint(-100, -50));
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
