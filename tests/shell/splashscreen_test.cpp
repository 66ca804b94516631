#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>

#include "platform/ui/layout_builder.h"
#include "shell/splashscreen.h"

namespace vitaplena {
namespace {

using namespace std::chrono_literals;

TEST(SplashScreen, ShowsOnTopAndClosesItselfWhenItsTimeIsUp) {
    QPointer<SPLASHSCREEN> splash = new SPLASHSCREEN(50ms);
    splash->SHOW();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(QTest::qWaitFor([&splash] { return splash.isNull(); }, 5000));
}

TEST(SplashScreen, StaysWhileItsTimeRuns) {
    SPLASHSCREEN splash;
    splash.SHOW();
    QTest::qWait(20);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(SPLASHSCREEN::kLifetime, 3000ms);
}

TEST(SplashScreen, ShowsTheProgramNameInBlueOnWhite) {
    SPLASHSCREEN splash;
    auto* text = ui::require<QLabel>(&splash, QStringLiteral("SPLASHTEXT"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Vitaplena XR"));
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(text->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_TRUE(text->font().bold());
    EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(128, 128, 192));
    EXPECT_NO_THROW(ui::require<QLabel>(&splash, QStringLiteral("SPLASHBMP")));
}

}  // namespace
}  // namespace vitaplena
