// The main window and its child windows on a screen of 800 × 600 beside one
// of 1280 × 1024: the offscreen platform is given both screens, so the cases
// run in a program of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "shell/standardshellwindow.h"

namespace vitaplena {
namespace {

QScreen* screenNamed(const char* name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name)) return screen;
    return nullptr;
}

// Where a widget shows on the desktop.
QRect onDesktop(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The shell shown as the program shows it, on the screen named, its frame
// settled.
void showOn(STANDARDSHELLWINDOW& shell, QScreen* screen) {
    shell.move(screen->availableGeometry().topLeft());
    shell.showOnScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    QTest::qWait(20);
}

TEST(SmallScreen, TheMainWindowOpensAtItsSizeWhereTheScreenHoldsItElseShrunkToFit) {
    const struct {
        const char* screen;
        bool shrunk;
    } cases[] = {{"small", true}, {"large", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        QScreen* screen = screenNamed(c.screen);
        ASSERT_NE(screen, nullptr);
        STANDARDSHELLWINDOW shell;
        showOn(shell, screen);
        const QRect area = screen->availableGeometry();
        EXPECT_TRUE(area.contains(shell.frameGeometry())) << shell.frameGeometry().x();
        if (c.shrunk) {
            EXPECT_LT(shell.width(), 990);
            EXPECT_LE(shell.height(), 720);
        } else {
            EXPECT_EQ(shell.size(), QSize(990, 720));
        }
        EXPECT_TRUE(area.contains(onDesktop(shell.statusBar())));
        EXPECT_TRUE(area.contains(onDesktop(shell.mdiArea())));
    }
}

// A window sized as a layout sizes it, which the frame keeps.
QWidget* sizedWindow(QSize size) {
    auto* window = new QWidget;
    window->resize(size);
    return window;
}

// Child windows open inside the part of the workspace in view: whole where
// they fit, else from its top left corner, their title bars in reach.
TEST(SmallScreen, ChildWindowsOpenInsideTheWorkspacesView) {
    STANDARDSHELLWINDOW shell;
    showOn(shell, screenNamed("small"));
    ui::CommandHost& host = shell;
    const QRect view(QPoint(0, 0), shell.mdiArea()->viewport()->size());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QWidget* window = sizedWindow({300, 200});
        host.showChildWindow(window);
        EXPECT_TRUE(view.contains(ui::frameOf(window)->geometry()))
            << ui::frameOf(window)->x() << "," << ui::frameOf(window)->y();
    }
    QWidget* large = sizedWindow(view.size() + QSize(200, 200));
    host.showChildWindow(large);
    EXPECT_EQ(ui::frameOf(large)->pos(), QPoint(0, 0));
}

}  // namespace
}  // namespace vitaplena

// The offscreen platform with the two screens of small_screen.json, whatever
// platform the environment names.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VITAPLENA_SCREENS);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
