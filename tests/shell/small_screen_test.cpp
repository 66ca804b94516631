// The main window and its child windows on a screen of 800 × 600 beside one
// of 1280 × 1024: the offscreen platform is given both screens, so the cases
// run in a program of their own, once with each screen the primary one. The
// other screen holds the desktop's origin, where a window not yet shown is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "store/windows/datosgrales.h"
#include "tests/store/analyser_table.h"
#include "tests/support/offscreen_screens.h"
#include "tests/xbase/support/temp_dir.h"

namespace vitaplena {
namespace {

// The file the offscreen platform took its screens from.
QByteArray screensFile;

// Where a widget shows on the desktop.
QRect onDesktop(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The shell shown as the program shows it, its frame settled.
void show(STANDARDSHELLWINDOW& shell) {
    shell.showOnScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    QTest::qWait(20);
}

// Qt 6.4's offscreen platform makes primary the screen whose name sorts
// first, not the one listed first: each file names its screens so that both
// agree, else the cases would run on the other screen unseen.
TEST(SmallScreen, ThePrimaryScreenIsTheOneTheFileListsFirst) {
    QFile file(QString::fromLocal8Bit(screensFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray screens = QJsonDocument::fromJson(file.readAll())[u"screens"].toArray();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(QGuiApplication::primaryScreen()->name(), screens[0][u"name"].toString());
}

// The main window opens on the primary screen, wherever a window not yet
// shown would be; the general-data window of a first run on the main
// window's. Each opens at its size where the screen holds it, else shrunk
// to fit.
TEST(SmallScreen, TheMainWindowOpensOnThePrimaryScreenAtItsSizeWhereItHoldsItElseShrunkToFit) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const bool small = screen->name() == QLatin1String("small");
    STANDARDSHELLWINDOW shell;
    show(shell);
    const QRect area = screen->availableGeometry();
    EXPECT_TRUE(area.contains(shell.frameGeometry())) << shell.frameGeometry().x();
    if (small) {
        EXPECT_LT(shell.width(), 990);
        EXPECT_LE(shell.height(), 720);
    } else {
        EXPECT_EQ(shell.size(), QSize(990, 720));
    }
    EXPECT_TRUE(area.contains(onDesktop(shell.statusBar())));
    EXPECT_TRUE(area.contains(onDesktop(shell.mdiArea())));
}

TEST(SmallScreen, TheFirstRunsGeneralDataOpenWithinTheMainWindowsScreen) {
    xbase::testing::TempDir folder;
    AppContext context;
    context.dataFolder = folder.path();
    context.LPRIMERAVEZ = true;
    CREATE_VITAPLENA(folder.path());
    testing::writeAnalyserTable(folder.path(), testing::shippedAnalysers());
    STANDARDSHELLWINDOW shell;
    show(shell);
    showFirstRunSettings(&shell, context);
    auto* window = shell.findChild<DATOSGRALES*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(20);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry())) << window->frameGeometry().x();
    if (QGuiApplication::primaryScreen()->name() != QLatin1String("small")) {
        EXPECT_EQ(window->width(), 825);
    } else {
        EXPECT_LT(window->width(), 800);
    }
    for (const QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(window->rect().contains(control->geometry()))
            << control->objectName().toStdString();
    }
    window->close();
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
    show(shell);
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

// The two screens of small_screen.json, the first one primary, unless
// VITAPLENA_SCREENS names another file.
int main(int argc, char** argv) {
    vitaplena::screensFile = qEnvironmentVariableIsSet("VITAPLENA_SCREENS")
                                 ? qgetenv("VITAPLENA_SCREENS")
                                 : QByteArray(VITAPLENA_SCREENS);
    return vitaplena::testing::runOnScreens(argc, argv, vitaplena::screensFile);
}
