#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "platform/ui/xtabcontrol.h"

namespace vitaplena::ui {
namespace {

TEST(TabLook, DisabledWinsOverErrorAndErrorShowsOnlyOnEnabledTabs) {
    EXPECT_EQ(tabLook({true, false}), TabLook::Normal);
    EXPECT_EQ(tabLook({true, true}), TabLook::BoldRed);
    EXPECT_EQ(tabLook({false, false}), TabLook::Grey);
    EXPECT_EQ(tabLook({false, true}), TabLook::Grey);
}

struct XTabControl : ::testing::Test {
    XTABCONTROL tabs;
    void SetUp() override {
        for (const char* name : {"PERSONALES", "ANTROPOMETRICA", "FAMILIARES", "GINECOLOGICOS"}) {
            tabs.APPENDTAB(QString::fromLatin1(name), QString::fromLatin1(name),
                           new QLabel(QString::fromLatin1(name)));
        }
        tabs.resize(600, 300);
        tabs.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    }
    void clickTab(int position) {
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {},
                          tabs.tabBar()->tabRect(position).center());
    }
};

TEST_F(XTabControl, ClickOnADisabledTabLeavesTheSelectionAlone) {
    tabs.DISABTAB(3);
    clickTab(3);
    EXPECT_EQ(tabs.currentIndex(), 0);
    tabs.ENABTAB(3);
    clickTab(3);
    EXPECT_EQ(tabs.currentIndex(), 3);
}

TEST_F(XTabControl, ClickOnAnEnabledTabSelectsIt) {
    tabs.DISABTAB(3);
    clickTab(2);
    EXPECT_EQ(tabs.currentIndex(), 2);
}

TEST_F(XTabControl, KeysDoNotChangeTheTab) {
    tabs.tabBar()->setFocus();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Home}) {
        QTest::keyClick(tabs.tabBar(), key);
    }
    QTest::keyClick(tabs.currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 0);
}

TEST_F(XTabControl, ErrorCountsTabsFromOneWhileEnableAndDisableCountFromZero) {
    tabs.TABERROR(1, true);
    tabs.DISABTAB(1);
    const std::vector<XTABCONTROL::TabEntry> entries = tabs.TABS();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[0].error);
    EXPECT_TRUE(entries[0].enabled);
    EXPECT_FALSE(entries[1].enabled);
    EXPECT_FALSE(entries[1].error);
    EXPECT_EQ(entries[2].page, tabs.widget(2));
}

TEST_F(XTabControl, FlagsStayWithTheirTabWhenTabsAreInsertedAndRemoved) {
    tabs.DISABTAB(3);
    tabs.TABERROR(3, true);
    tabs.insertTab(1, new QLabel(QStringLiteral("RECORDATORIO1")), QStringLiteral("Recordatorio"));
    EXPECT_TRUE(tabs.TABS()[1].enabled);
    EXPECT_FALSE(tabs.TABS()[4].enabled);
    EXPECT_TRUE(tabs.TABS()[3].error);
    tabs.removeTab(1);
    EXPECT_FALSE(tabs.TABS()[3].enabled);
    EXPECT_EQ(tabs.tabPosition(QStringLiteral("GINECOLOGICOS")), 3);
    EXPECT_EQ(tabs.tabPosition(QStringLiteral("NINGUNA")), -1);
}

TEST_F(XTabControl, TabInErrorIsWidenedForItsBoldCaption) {
    const int before = tabs.tabBar()->tabRect(2).width();
    tabs.TABERROR(3, true);
    EXPECT_GE(tabs.tabBar()->tabRect(2).width(), before);
    EXPECT_FALSE(tabs.grab().isNull());
}

}  // namespace
}  // namespace vitaplena::ui
