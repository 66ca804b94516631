#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/ui/window_styles.h"

namespace vitaplena::ui {
namespace {

constexpr Qt::WindowFlags kDecorated = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A window as the style functions meet it: a top-level window is its own
// frame; a child window sits in an MDI subwindow, which holds its flags.
struct Placement {
    std::unique_ptr<QWidget> owner;
    QWidget* window = nullptr;
    QWidget* frame = nullptr;
};

Placement topLevel(bool shown) {
    Placement p;
    p.owner = std::make_unique<QWidget>(nullptr, Qt::Window | kDecorated);
    p.window = p.frame = p.owner.get();
    p.window->resize(200, 100);
    if (shown) p.window->show();
    return p;
}

Placement mdiChild(bool shown) {
    Placement p;
    auto area = std::make_unique<QMdiArea>();
    area->resize(400, 300);
    p.window = new QWidget;
    QMdiSubWindow* subWindow = area->addSubWindow(p.window, kDecorated);
    p.frame = subWindow;
    if (shown) {
        area->show();
        subWindow->show();
    }
    p.owner = std::move(area);
    return p;
}

struct StyleCase {
    const char* name;
    Placement (*place)(bool shown);
    bool shown;
};

const StyleCase kCases[] = {
    {"hidden top-level window", topLevel, false},
    {"shown top-level window", topLevel, true},
    {"hidden MDI child", mdiChild, false},
    {"shown MDI child", mdiChild, true},
};

TEST(WindowStyles, BitsAreSetAndClearedOnTheFrameKeepingItsVisibility) {
    const Qt::WindowFlags bits = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    for (const StyleCase& c : kCases) {
        const Placement p = c.place(c.shown);
        const Qt::WindowFlags start = GETSTYLE(p.window);
        const Qt::WindowFlags own = p.window->windowFlags();
        EXPECT_EQ(start, p.frame->windowFlags()) << c.name;
        EXPECT_FALSE(start & bits) << c.name;

        EXPECT_EQ(SETSTYLE(p.window, Qt::WindowMinimizeButtonHint), start) << c.name;
        EXPECT_EQ(GETSTYLE(p.window), start | Qt::WindowMinimizeButtonHint) << c.name;
        EXPECT_EQ(p.frame->isVisible(), c.shown) << c.name << " after SETSTYLE";

        const Qt::WindowFlags added = ADDSTYLE(p.window, Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(added, start | bits) << c.name;
        EXPECT_EQ(GETSTYLE(p.window), added) << c.name;
        EXPECT_EQ(p.frame->isVisible(), c.shown) << c.name << " after ADDSTYLE";

        EXPECT_EQ(DELETESTYLE(p.window, bits), added) << c.name;
        EXPECT_EQ(GETSTYLE(p.window), start) << c.name;
        EXPECT_EQ(p.frame->isVisible(), c.shown) << c.name << " after DELETESTYLE";
        if (p.frame == p.window) continue;
        EXPECT_EQ(p.window->windowFlags(), own) << c.name << ": the child keeps its own";
    }
}

TEST(WindowStyles, AnMdiChildStaysInItsFrame) {
    const Placement p = mdiChild(true);
    ADDSTYLE(p.window, Qt::WindowStaysOnTopHint);
    EXPECT_EQ(p.window->parentWidget(), p.frame);
    EXPECT_FALSE(p.frame->isWindow());
    EXPECT_TRUE(p.window->isVisible());
}

TEST(WindowStyles, NoWindowHasNoStyle) {
    EXPECT_EQ(GETSTYLE(nullptr), Qt::WindowFlags());
    EXPECT_EQ(ADDSTYLE(nullptr, Qt::WindowStaysOnTopHint), Qt::WindowFlags());
    EXPECT_EQ(SETSTYLE(nullptr, Qt::WindowStaysOnTopHint), Qt::WindowFlags());
    EXPECT_EQ(DELETESTYLE(nullptr, Qt::WindowStaysOnTopHint), Qt::WindowFlags());
}

}  // namespace
}  // namespace vitaplena::ui
