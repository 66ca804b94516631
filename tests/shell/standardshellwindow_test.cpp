#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include "shell/standardshellwindow.h"

namespace vitaplena {
namespace {

TEST(StandardShellWindow, StartsWithCaptionAndEmptyWorkspaceAndCloses) {
    STANDARDSHELLWINDOW shell;
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    EXPECT_EQ(shell.windowTitle(), QStringLiteral("Vitaplena XR"));
    EXPECT_TRUE(shell.mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(shell.close());
    EXPECT_FALSE(shell.isVisible());
}

}  // namespace
}  // namespace vitaplena
